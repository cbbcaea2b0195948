#pragma once
// The image list: pictures numbered from 1, each with a key and a tag, that
// list views show as item and header icons.
#include <QIcon>
#include <QObject>
#include <QString>
#include <vector>

namespace qz {

class ImageList : public QObject {
    Q_OBJECT
public:
    explicit ImageList(QObject* parent = nullptr);

    // Adds a picture; returns its index (from 1).
    int Add(const QIcon& picture, const QString& tag = {}, const QString& key = {});
    int Count() const;
    QString Tag(int index) const;
    QString Key(int index) const;
    // An empty icon for an index outside the list.
    QIcon Picture(int index) const;

private:
    struct Imagen {
        QIcon picture;
        QString tag;
        QString key;
    };
    std::vector<Imagen> imagenes_;
};

}  // namespace qz
