#pragma once
// The suite's search component. Start-up feeds it the connection text and the
// path of the search-definition file.
#include <QString>
#include <QStringList>

namespace qz {

class ClsConsultas {
public:
    QString ConexionConsultas;
    QString ArchivoConsultas;
    // Searches run over ConexionConsultas rather than a text of their own.
    bool UsaConexionConsultas = false;

    // The column whose value the next search gives back ("" = the first column).
    QString CampoClave;
    // The columns the last search listed; a caller may hand them back to the next one.
    QStringList ColumnasBusqueda;

    // Lists the rows of a SELECT, or of a table (with `condicion` as its WHERE),
    // and lets the user choose one. `columnas` (when given and not empty) picks
    // the listed columns. The other texts and `marca` are accepted as the
    // callers pass them and do not change the list.
    void MostrarBusqueda(const QString& tablaOSql, const QStringList* columnas = nullptr,
                         const QString& texto1 = {}, const QString& texto2 = {},
                         const QString& condicion = {}, const QString& texto4 = {}, int marca = 0,
                         const QString& texto6 = {});
    // The CampoClave value of the chosen row, as text; "" when the user left without choosing.
    QString ValorElegido() const { return valorElegido_; }

    // The statement a search runs: a SELECT as given (with a condition it is
    // filtered as a whole), a table name as "SELECT * FROM table [WHERE condicion]".
    static QString SentenciaBusqueda(const QString& tablaOSql, const QString& condicion);

private:
    QString valorElegido_;
};

ClsConsultas& gConsultas();

}  // namespace qz
