/*
 * Runs a search over the shared connection. The statement is built from either a SELECT or a table
 * name. Every row is read into a list of the chosen columns, with the key column's text kept
 * alongside each row, and the list goes to the search dialog. The chosen key is stored for
 * ValorElegido. It is cleared at the start of each search, so a search that fails leaves "".
 */
#include "platform/services/ClsConsultas.h"

#include <QRegularExpression>
#include <vector>

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/TablasAlmacen.h"

namespace qz {
namespace {

// Only a leading "select" followed by whitespace counts, so "select*from t" or a WITH query is
// treated as a table name.
bool EsSelect(const QString& texto) {
    static const QRegularExpression select(QStringLiteral("^\\s*select\\s"),
                                           QRegularExpression::CaseInsensitiveOption);
    return select.match(texto).hasMatch();
}

// Compares without case against the trimmed name asked for; -1 when no column matches.
int IndiceColumna(const ado::Recordset& rs, const QString& nombre) {
    for (int i = 0; i < rs.FieldCount(); ++i)
        if (rs.Column(i).Name.compare(nombre.trimmed(), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Indexes of the listed columns: the ones asked for that the rows have, else all.
std::vector<int> ColumnasListadas(const ado::Recordset& rs, const QStringList* pedidas) {
    std::vector<int> out;
    if (pedidas)
        for (const QString& nombre : *pedidas)
            if (const int i = IndiceColumna(rs, nombre); i >= 0) out.push_back(i);
    if (out.empty())
        for (int i = 0; i < rs.FieldCount(); ++i) out.push_back(i);
    return out;
}

}  // namespace

ClsConsultas& gConsultas() {
    static ClsConsultas instance;
    return instance;
}

QString ClsConsultas::SentenciaBusqueda(const QString& tablaOSql, const QString& condicion) {
    return EsSelect(tablaOSql) ? SentenciaBusquedaSelect(tablaOSql, condicion)
                               : SentenciaBusquedaTabla(tablaOSql, condicion);
}

void ClsConsultas::MostrarBusqueda(const QString& tablaOSql, const QStringList* columnas, const QString&,
                                   const QString&, const QString& condicion, const QString&, int,
                                   const QString&) {
    valorElegido_.clear();
    ClsConexion& cn = gConexion();
    ado::RecordsetPtr rs;
    cn.AbrirRecordsetSQL(cn.ConvierteSQL(SentenciaBusqueda(tablaOSql, condicion)), rs);

    // A blank CampoClave takes column 0. A name the rows lack gives -1, which ends the search with
    // item-not-found, as does a result with no columns. The recordset is closed first in both
    // cases.
    const int clave = CampoClave.trimmed().isEmpty() ? 0 : IndiceColumna(*rs, CampoClave);
    if (clave < 0 || rs->FieldCount() == 0) {
        cn.CerrarRecordset(rs);
        throw VbError(kErrItemNotFound,
                      QStringLiteral("No se encontró el elemento en la colección: ") + CampoClave,
                      QStringLiteral("ClsConsultas"));
    }
    const std::vector<int> listadas = ColumnasListadas(*rs, columnas);
    ColumnasBusqueda.clear();
    for (int i : listadas) ColumnasBusqueda << rs->Column(i).Name;

    SolicitudBusqueda busqueda{ColumnasBusqueda, {}, {}};
    // The key is read from its own column even when that column is not listed, so Claves and Filas
    // stay aligned row by row.
    for (; !rs->EOF_(); rs->MoveNext()) {
        QStringList fila;
        for (int i : listadas) fila << gUtil().ValorATexto(rs->Fields(i).Value());
        busqueda.Filas.push_back(fila);
        busqueda.Claves << gUtil().ValorATexto(rs->Fields(clave).Value());
    }
    cn.CerrarRecordset(rs);

    valorElegido_ = Dialogs().Busca(busqueda);
}

}  // namespace qz
