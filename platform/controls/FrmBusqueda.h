#pragma once
// The search component's list: rows of a query with a filter box. The filter
// narrows the rows already read, so the typed text never reaches SQL.
#include <QDialog>
#include <QStringList>
#include <vector>

#include "platform/services/Dialogs.h"

class QLineEdit;
class QTableView;
class QStandardItemModel;
class QSortFilterProxyModel;

namespace qz {

class FrmBusqueda : public QDialog {
    Q_OBJECT
public:
    explicit FrmBusqueda(QWidget* parent = nullptr);
    // Lists the request's rows, shows the list through the dialog service and
    // returns the key of the chosen row ("" when cancelled).
    static QString Elige(const SolicitudBusqueda& busqueda);

    // Lists the rows (texts, one per column); `claves` holds each row's key.
    void CargaFilas(const QStringList& columnas, const std::vector<QStringList>& filas,
                    const QStringList& claves);

    // Keeps the rows that hold the text in any column, without regard to case.
    void SetFiltro(const QString& texto);
    QString Filtro() const;
    int FilasVisibles() const;
    QString TextoCelda(int filaVisible, int columna) const;
    // Makes a listed row the current one (-1: none).
    void EligeFila(int filaVisible);
    // Key of the current row; "" when no row is current.
    QString ClaveElegida() const;

    QLineEdit* TxtFiltro;
    QTableView* LvwResultados;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStandardItemModel* modelo_;
    QSortFilterProxyModel* filtro_;
};

}  // namespace qz
