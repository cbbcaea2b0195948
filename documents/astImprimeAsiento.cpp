// The print of one accounting entry of a document through the report component.
#include "documents/ast.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsReporte.h"
#include "startup/Configuracion.h"
#include "startup/Globales.h"

namespace qz::ast {

namespace {

// Quotes a value as an SQL literal with the connection's formatter, a single quote as delimiter;
// used for the period and the text keys.
QString Literal(const QVariant& valor) {
    return gConexion().FormatoSQL(valor, QStringLiteral("'"));
}

// Month and entry number are numeric fields of the report: they go in bare.
QString SeleccionAsiento(const QString& TC, const QString& Sucursal, const QString& Numero,
                         const QString& Letra, const QString& Mes, const QString& NumeroAsiento,
                         const QVariant& Periodo) {
    // Builds the report's record selection in its {table.field} syntax; the text keys and the
    // entry number are trimmed, so padded arguments still match, while Mes goes in exactly as
    // passed.
    return QStringLiteral("{MV_ASIENTOS.PERIODO} = ") + Literal(Periodo) +
           QStringLiteral(" AND {MV_ASIENTOS.TC} = ") + Literal(TC.trimmed()) +
           QStringLiteral(" AND {MV_ASIENTOS.SUCURSAL} = ") + Literal(Sucursal.trimmed()) +
           QStringLiteral(" AND {MV_ASIENTOS.NUMERO} = ") + Literal(Numero.trimmed()) +
           QStringLiteral(" AND {MV_ASIENTOS.LETRA} = ") + Literal(Letra.trimmed()) +
           QStringLiteral(" AND {MV_ASIENTOS.MES_OPERATIVO} = ") + Mes +
           QStringLiteral(" AND {MV_ASIENTOS.NUMERO ASIENTO} = ") + NumeroAsiento.trimmed();
}

}  // namespace

void ImprimeAsiento(QString& TC, QString& Sucursal, QString& Numero, QString& Letra, QString& Mes,
                    QString& NumeroAsiento, QVariant& Periodo, bool& CentroCosto, bool& EnPantalla) {
    ClsReporte& r = gReporte();
    const QString seleccion = SeleccionAsiento(TC, Sucursal, Numero, Letra, Mes, NumeroAsiento, Periodo);
    r.Destino = EnPantalla ? ClsReporte::DestinoPantalla : ClsReporte::DestinoImpresora;
    r.OpcionReporte = true;
    QString aux;
    // The company name from configuration goes to the report as a quoted formula value.
    const QString empresa =
        QStringLiteral("EMPRESA = '") + Cfg(QStringLiteral("NOMBRE"), &aux) + QStringLiteral("'");
    // ENQUEMONEDA is fixed at '1' for every entry print.
    const QString moneda = QStringLiteral("ENQUEMONEDA = '1'");
    // The cost-centre layout also passes "AsientoSueldosCC" in that argument; the plain layout
    // passes an empty text there.
    r.ImprimirReporte(CentroCosto ? QStringLiteral("AsientoCCosto") : QStringLiteral("Asientos"), {QString()},
                      seleccion, gCadenaODBC, empresa, moneda, {}, {}, {},
                      CentroCosto ? QStringLiteral("AsientoSueldosCC") : QString(), QString(), QString());
    r.FinalizarReporte(10);
}

}  // namespace qz::ast
