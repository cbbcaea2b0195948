/*
 * Builds the daily entries' SQL and opens their record sets on the connection the store was given.
 * Read-only lists go through AbreLectura. The form's editable record sets are dynamic and
 * optimistic cursors, so a save can write through them. Every key goes in through TextoSQL or
 * NumeroSQL. Nothing is caught here.
 */
#include "worklog/DiariosAlmacen.h"

#include <QRegularExpression>
#include <QVariant>

#include "platform/data/VbError.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LecturaSQL.h"
#include "platform/services/LiteralesSQL.h"

namespace qz {

// The key is quoted by TextoSQL. TC='OT' keeps only work-order entries, and the order by id gives
// ascending ID.
QString SentenciaEntradasOrden(const ClsConexion& cn, const QString& clave) {
    return QStringLiteral("SELECT * FROM V_MV_DIARIOS WHERE TC='OT' AND IDCOMPROBANTE=") +
           TextoSQL(cn, clave) + QStringLiteral(" order by id");
}

QString SentenciaListaDiarios() {
    return QStringLiteral("SELECT DISTINCT IDDIARIO,IDTECNICO FROM V_MV_DIARIOS");
}

bool ComplementoHistorial(const QString& complemento) {
    // Only digits with optional blanks around them match: " 7" and "12 " pass, while "-1", "1.5"
    // and "" do not. This guard is what lets the trimmed complement go through NumeroSQL as a
    // number.
    static const QRegularExpression entero(QStringLiteral("^\\s*[0-9]+\\s*$"));
    return entero.match(complemento).hasMatch();
}

QString SentenciaHistorial(const ClsConexion& cn, const QString& numero, const QString& complemento,
                           const std::optional<QString>& tecnico) {
    if (!ComplementoHistorial(complemento))
        throw VbError(kErrStatementRefused,
                      QStringLiteral("Sintaxis incorrecta: el complemento \"") + complemento +
                          QStringLiteral("\" no es un número"),
                      QStringLiteral("HistorialDiarios"));
    QString sql = QStringLiteral("SELECT * FROM VT_MV_DIARIOS_DESCRIP WHERE TC = 'OT' AND IDCOMPROBANTE = ") +
                  TextoSQL(cn, numero) + QStringLiteral(" AND IDCOMPLEMENTO = ") +
                  NumeroSQL(cn, complemento.trimmed());
    if (tecnico) sql += QStringLiteral(" AND IDTECNICO = ") + TextoSQL(cn, *tecnico);
    return sql + QStringLiteral(" ORDER BY IDDIARIO");
}

ado::RecordsetPtr DiariosAlmacen::AbreEntradasOrden(const QString& clave) {
    ado::RecordsetPtr rs = AbreLectura(conexion_, SentenciaEntradasOrden(conexion_, clave));
    return rs;
}

ado::RecordsetPtr DiariosAlmacen::AbreEntrada(long id) {
    ado::RecordsetPtr rs;
    // The ID is searched by its decimal text: 42 is looked up as "42".
    conexion_.BuscarRegistro(QStringLiteral("V_MV_DIARIOS"), QString::number(id).trimmed(),
                             QStringLiteral("ID"), &rs, 8, QString(), true);
    return rs;
}

void DiariosAlmacen::AbreTabla(const QString& tabla, ado::RecordsetPtr& rs) {
    // TOP 1 gives the form an editable record set without reading the whole table. The table name
    // is concatenated unquoted, so callers must pass a view or table name and never typed text.
    conexion_.AbrirRecordsetSQL(
        QStringLiteral("SELECT TOP 1 * FROM ") + tabla + QStringLiteral(" order by id"), rs,
        conexion_.Conexion(), ado::adOpenDynamic, ado::adLockOptimistic, -1, true);
}

void DiariosAlmacen::AbreParaGrabar(long id, ado::RecordsetPtr& rs) {
    // The ID goes through NumeroSQL as a number. The dynamic, optimistic cursor lets the save
    // update or delete that row.
    conexion_.AbrirRecordsetSQL(QStringLiteral("SELECT * FROM V_MV_DIARIOS WHERE ID = ") +
                                    NumeroSQL(conexion_, QVariant::fromValue(id)),
                                rs, conexion_.Conexion(), ado::adOpenDynamic, ado::adLockOptimistic);
}

void DiariosAlmacen::AbreOrdenParaGrabar(const QString& idComprobante, ado::RecordsetPtr& rs) {
    // This filters on the order number alone, with no TC or complement filter, so every entry
    // stored under that number is opened.
    conexion_.AbrirRecordsetSQL(QStringLiteral("SELECT * FROM V_MV_DIARIOS WHERE IDCOMPROBANTE = ") +
                                    TextoSQL(conexion_, idComprobante),
                                rs, conexion_.Conexion(), ado::adOpenDynamic, ado::adLockOptimistic);
}

std::vector<MinutosTecnico> DiariosAlmacen::MinutosPorTecnico(const QString& sucNroLetra) {
    ado::RecordsetPtr rs;
    // The minutes are summed per technician by the server. The read is forward-only and read-only
    // because the rows are copied out only once.
    conexion_.AbrirRecordsetSQL(
        QStringLiteral(" SELECT IDTecnico, SUM(MINUTOS) AS Minutos From V_MV_Diarios ") +
            QStringLiteral(" WHERE TC = 'OT' AND IDCOMPROBANTE = ") + TextoSQL(conexion_, sucNroLetra) +
            QStringLiteral(" GROUP BY IDTecnico"),
        rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, 1, 1);
    std::vector<MinutosTecnico> filas;
    for (; !rs->EOF_(); rs->MoveNext())
        filas.push_back(
            {gUtil().ValorATexto(rs->Fields("IdTecnico").Value()), rs->Fields("Minutos").Value().toDouble()});
    // The record set is closed after the copy, so the vector is all that outlives the query.
    conexion_.CerrarRecordset(rs);
    return filas;
}

}  // namespace qz
