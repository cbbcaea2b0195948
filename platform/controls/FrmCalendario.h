#pragma once
// The calendar the utility component opens to pick a date.
#include <QDialog>

class QCalendarWidget;

namespace qz {

class FrmCalendario : public QDialog {
    Q_OBJECT
public:
    explicit FrmCalendario(QWidget* parent = nullptr);
    // Shows the calendar through the dialog service, on today's date; the chosen
    // date as "dd/mm/yyyy", "" when cancelled.
    static QString Elige();

    QCalendarWidget* Calendario;
};

}  // namespace qz
