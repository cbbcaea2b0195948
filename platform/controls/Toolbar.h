#pragma once
// The toolbar: buttons numbered from 1, each with a picture of the toolbar's
// image list and a tool tip; a click raises ButtonClick with the button's index.
#include <QToolBar>
#include <vector>

class QToolButton;

namespace qz {

class ImageList;

class Toolbar : public QToolBar {
    Q_OBJECT
public:
    explicit Toolbar(QWidget* parent = nullptr, const QString& Name = QString());

    // The image list the buttons' pictures come from (not owned).
    void SetImageList(ImageList* lista);
    // Appends a button; returns its index (from 1). Image 0 is none.
    int AddButton(const QString& ToolTipText, int Image = 0);
    int ButtonCount() const { return static_cast<int>(botones_.size()); }
    QString ToolTipText(int Index) const;
    // The button's widget (error 35600 outside the list), for the forms' layout and for clicks.
    QToolButton* Button(int Index) const;

signals:
    void ButtonClick(int Index);

private:
    ImageList* imagenes_ = nullptr;
    std::vector<QToolButton*> botones_;
};

}  // namespace qz
