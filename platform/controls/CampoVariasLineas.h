#pragma once
// A field box of several lines with a vertical scroll bar: a CampoTexto in
// every respect (its array, DataField, Text, events) whose text is typed and
// shown in a multi-line editor that covers it. The editor holds the text:
// a typed key is not copied into the single-line box under it, whose layout
// of the whole text would make each key cost more as the text grows.
#include "platform/controls/CampoTexto.h"

class QPlainTextEdit;

namespace qz {

class CampoVariasLineas : public CampoTexto {
    Q_OBJECT
public:
    explicit CampoVariasLineas(QWidget* parent = nullptr, int lineas = 3);

    // The editor that shows the text and takes the focus for the box.
    QPlainTextEdit& Editor() const { return *editor_; }
    QString Text() const override;
    void SetText(const QString& s) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* e) override;
    // The editor covers the whole box: the single-line box under it is never
    // seen, and painting it again under each key cost as much as the key.
    void paintEvent(QPaintEvent*) override {}

private:
    bool Tecla(QKeyEvent& e);

    QPlainTextEdit* editor_;
    int lineas_;
    bool copiando_ = false;  // one side is copying its text to the other
};

}  // namespace qz
