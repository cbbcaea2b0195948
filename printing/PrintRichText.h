#pragma once
// Prints the whole content of a rich-text box on the system's current printer,
// page by page, with the line breaks it has on paper, inside margins given in
// twips, with three centred header lines and a rule at the top of every page
// and a centred footer and the page number at the bottom. The equipment form
// keeps one instance for printing the task list of its follow-up page.
//
// The page goes out through the report outputs (ReporteSalida.h) as a print on
// the default printer: the program's output hands it to the printer, the tests'
// capture writes it as a PDF file. Nothing is trapped: an overflow or a failure
// of the printer goes to the caller of Imprimir.
#include <QString>
#include <QtGlobal>

class QPagedPaintDevice;

namespace qz {

class RichTextBox;
struct GeometriaRichText;

class PrintRichText {
public:
    PrintRichText() = default;
    ~PrintRichText();
    PrintRichText(const PrintRichText&) = delete;
    PrintRichText& operator=(const PrintRichText&) = delete;

    // Returns when the job has been handed to the printer. Afterwards the box
    // keeps breaking its lines at the printed line width.
    void Imprimir(RichTextBox& UnRichText);

    qint32 MarginTop() const { return MarginTop_; }
    void setMarginTop(qint32 vNewValue) { MarginTop_ = vNewValue; }
    qint32 MarginLeft() const { return MarginLeft_; }
    void setMarginLeft(qint32 vNewValue) { MarginLeft_ = vNewValue; }
    qint32 MarginRight() const { return MarginRight_; }
    void setMarginRight(qint32 vNewValue) { MarginRight_ = vNewValue; }
    qint32 MarginBottom() const { return MarginBottom_; }
    void setMarginBottom(qint32 vNewValue) { MarginBottom_ = vNewValue; }
    QString Header() const { return Header_; }
    void setHeader(const QString& vNewValue) { Header_ = vNewValue; }
    QString Footer() const { return Footer_; }
    void setFooter(const QString& vNewValue) { Footer_ = vNewValue; }
    QString Header1() const { return Header1_; }
    void setHeader1(const QString& vNewValue) { Header1_ = vNewValue; }
    QString Header2() const { return Header2_; }
    void setHeader2(const QString& vNewValue) { Header2_ = vNewValue; }

private:
    // Makes the printer the box's target device: the box breaks its lines at
    // the printed line width from then on.
    void AsignaImpresoraDestino(RichTextBox& UnRichText, QPagedPaintDevice& impresora);
    int Pinta(RichTextBox& UnRichText, QPagedPaintDevice& impresora);
    GeometriaRichText Geometria(const QPagedPaintDevice& impresora) const;

    qint32 MarginTop_ = 0;
    qint32 MarginLeft_ = 0;
    qint32 MarginRight_ = 0;
    qint32 MarginBottom_ = 0;
    QString Header_;
    QString Header1_;
    QString Header2_;
    QString Footer_;

    // The printer the box is laid out for, held only while a print runs.
    QPagedPaintDevice* destino_ = nullptr;
    qint32 anchoLinea_ = 0;  // twips
};

}  // namespace qz
