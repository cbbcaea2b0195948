/*
 * Keeps pictures in the order they are added, addressed from 1, and returns empty values for any
 * index outside 1..Count.
 */
#include "platform/controls/ImageList.h"

namespace qz {

ImageList::ImageList(QObject* parent) : QObject(parent) {}

int ImageList::Add(const QIcon& picture, const QString& tag, const QString& key) {
    imagenes_.push_back({picture, tag, key});
    // Count after the push equals the new picture's index: the third picture added returns 3.
    return Count();
}

int ImageList::Count() const {
    return static_cast<int>(imagenes_.size());
}

QString ImageList::Tag(int index) const {
    // Index 0, a negative index or one past Count gives an empty string.
    return index >= 1 && index <= Count() ? imagenes_[index - 1].tag : QString();
}

QString ImageList::Key(int index) const {
    return index >= 1 && index <= Count() ? imagenes_[index - 1].key : QString();
}

QIcon ImageList::Picture(int index) const {
    return index >= 1 && index <= Count() ? imagenes_[index - 1].picture : QIcon();
}

}  // namespace qz
