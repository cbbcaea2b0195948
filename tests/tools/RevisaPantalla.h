/*
 * Revisa is the entry point. It prints the window's size line, then checks every visible widget
 * that belongs to that window, the window itself included, with RevisaTexto, RevisaEncabezados and
 * RevisaHijos, and ends by walking the focus chain. Nombre builds the label each finding uses, and
 * Dice prints it with a fixed prefix so the lines can be picked out of other output. Frente picks
 * the window to pass in. No state is kept between calls, so the helpers can be called in any
 * order.
 */
#pragma once
// What a look at a window on screen checks by itself, for the picture
// programs: texts cut off by their control, grid and list headers narrower
// than their text, controls of one container overlapping, controls running out
// of their container, a window over a 1366x768 screen, and the order the Tab
// key takes through the window. Written to standard error, one line each.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextDocument>
#include <QTreeView>
#include <cstdio>

#include "platform/controls/FlexGrid.h"

namespace revisa {

// The label is the object name, or the class name when there is none. A non-empty DataField
// property is added in parentheses, then the first 40 characters of a label's text, a button's
// text, or a group box's title in brackets.
inline QString Nombre(const QWidget* w) {
    QString n = w->objectName();
    if (n.isEmpty()) n = QString::fromLatin1(w->metaObject()->className());
    if (const QVariant campo = w->property("DataField"); campo.isValid() && !campo.toString().isEmpty())
        n += QLatin1Char('(') + campo.toString() + QLatin1Char(')');
    if (const auto* l = qobject_cast<const QLabel*>(w))
        n += QStringLiteral(" \"%1\"").arg(l->text().left(40));
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        n += QStringLiteral(" \"%1\"").arg(b->text());
    if (const auto* g = qobject_cast<const QGroupBox*>(w)) n += QStringLiteral(" [%1]").arg(g->title());
    return n;
}

inline void Dice(const QString& texto) {
    std::fprintf(stderr, "REVISA: %s\n", qPrintable(texto));
}

// The width a caption needs: without its "&" marks, as plain text when it is rich.
inline int AnchoTexto(const QWidget* w, QString texto) {
    // Rich text is laid out in a QTextDocument with the widget's font and no margin, and its ideal
    // width is used.
    if (Qt::mightBeRichText(texto)) {
        QTextDocument d;
        d.setDefaultFont(w->font());
        d.setHtml(texto);
        d.setDocumentMargin(0);
        return static_cast<int>(d.idealWidth());
    }
    // The pattern removes each "&" not followed by another one: "&Guardar" becomes "Guardar" and
    // "&&" becomes "&". The widest of the lines split on "\n" is then returned.
    texto.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    int ancho = 0;
    for (const QString& linea : texto.split(QLatin1Char('\n')))
        ancho = std::max(ancho, w->fontMetrics().horizontalAdvance(linea));
    return ancho;
}

inline void RevisaTexto(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) {
        // Empty labels, labels that wrap and labels that show a pixmap are skipped.
        if (l->text().isEmpty() || l->wordWrap() || !l->pixmap().isNull()) return;
        const int falta = AnchoTexto(l, l->text()) - l->contentsRect().width();
        if (falta > 1) Dice(QStringLiteral("texto cortado (%1 px) %2").arg(falta).arg(Nombre(l)));
        if (l->fontMetrics().height() > l->contentsRect().height() + 2)
            Dice(QStringLiteral("texto sin alto (%1 < %2) %3")
                     .arg(l->contentsRect().height())
                     .arg(l->fontMetrics().height())
                     .arg(Nombre(l)));
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        // Only check boxes, radio buttons and widgets whose class name is exactly QPushButton are
        // measured; subclasses of QPushButton are skipped.
        if (b->text().isEmpty() || !(qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b) ||
                                     QString::fromLatin1(b->metaObject()->className()) == "QPushButton"))
            return;
        // Size hint against actual width, with 2 pixels of tolerance.
        const int falta = b->sizeHint().width() - b->width();
        if (falta > 2) Dice(QStringLiteral("botón cortado (%1 px) %2").arg(falta).arg(Nombre(b)));
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        if (g->title().isEmpty()) return;
        // 16 pixels are added to the title's width. For example, a 100 pixel title in a 110 pixel
        // box is reported as 6 pixels short.
        const int falta = AnchoTexto(g, g->title()) + 16 - g->width();
        if (falta > 0) Dice(QStringLiteral("título cortado (%1 px) %2").arg(falta).arg(Nombre(g)));
    }
}

inline void RevisaEncabezados(QWidget* w) {
    if (auto* t = qobject_cast<QTreeView*>(w)) {
        QHeaderView* h = t->header();
        if (h->isHidden()) return;
        for (int i = 0; i < h->count(); ++i) {
            // Hidden sections and zero-width sections are skipped, and each header needs its text
            // plus 12 pixels.
            if (h->isSectionHidden(i) || h->sectionSize(i) == 0) continue;
            const QString texto = t->model()->headerData(i, Qt::Horizontal).toString();
            const int falta = h->fontMetrics().horizontalAdvance(texto) + 12 - h->sectionSize(i);
            if (falta > 0)
                Dice(QStringLiteral("columna angosta (%1 px) %2 \"%3\"").arg(falta).arg(Nombre(w), texto));
        }
    } else if (auto* g = qobject_cast<qz::FlexGrid*>(w)) {
        for (int c = 0; c < g->Cols(); ++c) {
            // ColWidth is divided by 15 to get the measure the text is compared with; for example,
            // 1500 gives 100. Columns at 0 or below are skipped.
            const int ancho = static_cast<int>(g->ColWidth(c) / 15);
            if (ancho <= 0) continue;
            int cortadas = 0;
            QString ejemplo;
            // Only the first 60 rows are read. A fixed row that is too narrow is reported on its
            // own line. Cut data rows are only counted, and the first one is kept as the example,
            // giving one summary line per column.
            for (int r = 0; r < std::min(g->Rows(), 60); ++r) {
                const QString texto = g->TextMatrix(r, c);
                if (g->fontMetrics().horizontalAdvance(texto) + 6 <= ancho) continue;
                if (r < g->FixedRows())
                    Dice(QStringLiteral("columna angosta (%1 px) %2 \"%3\"")
                             .arg(g->fontMetrics().horizontalAdvance(texto) + 6 - ancho)
                             .arg(Nombre(g), texto));
                else if (cortadas++ == 0)
                    ejemplo = texto;
            }
            if (cortadas > 0)
                Dice(QStringLiteral("%1 valores cortados en %2 col %3 (\"%4\" en %5 px)")
                         .arg(cortadas)
                         .arg(Nombre(g))
                         .arg(c)
                         .arg(ejemplo)
                         .arg(ancho));
        }
    }
}

// A widget of zero width or height counts as not shown.
inline bool Visible(const QWidget* w) {
    return w->isVisible() && w->width() > 0 && w->height() > 0;
}

// Children of one container that overlap, and children that run out of it.
inline void RevisaHijos(QWidget* padre) {
    // The pages of tab and stacked widgets share one area, so their children would all seem to
    // overlap; these containers are skipped.
    if (qobject_cast<QTabWidget*>(padre) || qobject_cast<QStackedWidget*>(padre)) return;
    QList<QWidget*> hijos;
    for (QObject* o : padre->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // Child windows such as dialogs are left out; they are checked when Revisa is called on
        // them.
        if (w && !w->isWindow() && Visible(w)) hijos << w;
    }
    const QRect dentro = padre->rect();
    for (int i = 0; i < hijos.size(); ++i) {
        const QRect r = hijos[i]->geometry();
        // The union with the container's rect differs from that rect only when the child sticks
        // out. This is not reported for a top-level container, or for one whose parent is a scroll
        // area.
        const QRect fuera = r.united(dentro);
        if (fuera != dentro && padre->parentWidget() &&
            !qobject_cast<QAbstractScrollArea*>(padre->parentWidget()))
            Dice(QStringLiteral("fuera de %1: %2 (%3,%4 %5x%6 en %7x%8)")
                     .arg(Nombre(padre), Nombre(hijos[i]))
                     .arg(r.x())
                     .arg(r.y())
                     .arg(r.width())
                     .arg(r.height())
                     .arg(dentro.width())
                     .arg(dentro.height()));
        for (int j = i + 1; j < hijos.size(); ++j) {
            const QRect c = r.intersected(hijos[j]->geometry());
            // Overlaps of 2 pixels or less in either direction are ignored.
            if (c.width() > 2 && c.height() > 2)
                Dice(QStringLiteral("se tapan %1 y %2 (%3x%4)")
                         .arg(Nombre(hijos[i]), Nombre(hijos[j]))
                         .arg(c.width())
                         .arg(c.height()));
        }
    }
}

// Everything above for one window and what it holds on screen.
inline void Revisa(QWidget* ventana) {
    if (!ventana) return;
    const QRect marco = ventana->frameGeometry();
    Dice(QStringLiteral("ventana %1 \"%2\" %3x%4")
             .arg(Nombre(ventana), ventana->windowTitle())
             .arg(marco.width())
             .arg(marco.height()));
    // The height limit is 768 less 40, so a 728 pixel frame passes and a 729 pixel one is
    // reported.
    if (marco.width() > 1366 || marco.height() > 768 - 40)
        Dice(QStringLiteral("ventana mayor que una pantalla de 1366x768 (%1x%2)")
                 .arg(marco.width())
                 .arg(marco.height()));
    // The window is added at the front so that its own children go through RevisaHijos. Widgets
    // whose window() is another window are skipped in the loop.
    QList<QWidget*> todos = ventana->findChildren<QWidget*>();
    todos.prepend(ventana);
    for (QWidget* w : todos) {
        if (!Visible(w) || w->window() != ventana) continue;
        RevisaTexto(w);
        RevisaEncabezados(w);
        RevisaHijos(w);
    }
    QString orden;
    QWidget* w = ventana;
    // The walk stops when it comes back to the window, or after 3000 steps if it never does. It
    // lists each visible, enabled widget of this window that takes Tab focus, using the first word
    // of its label.
    for (int n = 0; n < 3000; ++n) {
        w = w->nextInFocusChain();
        if (w == ventana) break;
        if (Visible(w) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && w->window() == ventana)
            orden += Nombre(w).section(QLatin1Char(' '), 0, 0) + QStringLiteral(" > ");
    }
    Dice(QStringLiteral("orden de Tab: %1").arg(orden));
}

// The window in front: the modal one when there is one.
inline QWidget* Frente() {
    // A modal widget wins over the active window.
    if (QWidget* m = QApplication::activeModalWidget()) return m;
    if (QWidget* a = QApplication::activeWindow()) return a;
    // Else the largest window shown: a tool tip is no window of its own.
    QWidget* mayor = nullptr;
    // With neither, the shown top-level widget with the largest area is chosen.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (!mayor || w->width() * w->height() > mayor->width() * mayor->height()))
            mayor = w;
    return mayor;
}

}  // namespace revisa
