#pragma once
// "Planilla de Datos": a window whose only content is a data grid over the
// query its opener chooses, 2000 rows to a page, with alternate row colours
// and the column chooser. Searching, ordering, paging, the chooser and the
// export all come from the grid.
#include <QDialog>
#include <QString>

namespace qz {

class QzDbGrid;

class frmPlanillaDatos : public QDialog {
    Q_OBJECT
public:
    explicit frmPlanillaDatos(QWidget* parent = nullptr);

    // Set by the opener before the window loads.
    QString SQL;
    QString PrimaryKey;

    QzDbGrid* QzDbGrid1 = nullptr;

    // Sets the grid up from SQL and PrimaryKey and loads its first page.
    // Failures reach the opener.
    void Form_Load();
    // The grid follows the window.
    void Form_Resize();

    // Opens the window modally on the query and its key and releases it when it closes.
    static void Muestra(const QString& PrimaryKey, const QString& SQL, QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* e) override;
    // Escape closes the window as Cancelar does in every other dialog: the
    // grid and its boxes keep every other key for themselves.
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace qz
