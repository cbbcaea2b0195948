/*
 * A modal date picker that opens on today's date; Elige shows it and returns the selected day as
 * text.
 */
#include "platform/controls/FrmCalendario.h"

#include <QCalendarWidget>
#include <QDate>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/controls/BotonesDialogo.h"
#include "platform/controls/QtDialogService.h"

namespace qz {

FrmCalendario::FrmCalendario(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmCalendario"));
    setWindowTitle(QStringLiteral("Calendario"));
    auto* layout = new QVBoxLayout(this);
    Calendario = new QCalendarWidget(this);
    Calendario->setObjectName(QStringLiteral("Calendario"));
    Calendario->setGridVisible(true);
    // Accepting without touching the calendar gives today's date.
    Calendario->setSelectedDate(QDate::currentDate());
    layout->addWidget(Calendario);
    layout->addWidget(BotonesAceptarCancelar(*this));
    // A double click (or Enter) on a day picks it, as the desktop calendars do.
    connect(Calendario, &QCalendarWidget::activated, this, &QDialog::accept);
}

QString FrmCalendario::Elige() {
    FrmCalendario dialogo;
    if (ShowModal(dialogo) != QDialog::Accepted) return {};
    // Day 5 of month 3 comes out as "05/03/" followed by the four-digit year.
    return dialogo.Calendario->selectedDate().toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace qz
