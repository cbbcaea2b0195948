#include "documents/ast.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
#include "printing/ComanderasTicket.h"
#include "printing/ImprimirComprobante.h"

namespace qz {

EnlacesComprobante& EnlacesImpresionComprobante() {
    static EnlacesComprobante enlaces{&ast::ImprimeAsiento, &ImprimeEnComandera};
    return enlaces;
}

namespace {

QString SqlAsientos(const QString& TC, const QString& IdComprobante, const QString& Fecha) {
    return QStringLiteral(
               "SELECT TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO],MES_OPERATIVO,PERIODO FROM "
               "@ADMIN_MV_ASIENTOS with(nolock) WHERE TC=") +
           TextoSQL(TC) + QStringLiteral(" AND SUCURSAL=") + TextoSQL(IdComprobante.mid(0, 4)) +
           QStringLiteral(" AND NUMERO=") + TextoSQL(IdComprobante.mid(4, 8)) +
           QStringLiteral(" AND LETRA=") + TextoSQL(IdComprobante.mid(12, 1)) +
           QStringLiteral(" AND FECHA=") + TextoSQL(Fecha) +
           QStringLiteral(" GROUP BY TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO],MES_OPERATIVO,PERIODO");
}

}  // namespace

void ImprimirAsientosComprobante(QString& TC, QString& IdComprobante, QString& Fecha, bool& ConCentroCosto) {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(SqlAsientos(TC, IdComprobante, Fecha), rs);
    for (; !rs->EOF_(); rs->MoveNext()) {
        QString sucursal = IdComprobante.mid(0, 4);
        QString numero = IdComprobante.mid(4, 8);
        QString letra = IdComprobante.mid(12, 1);
        QString mes = gUtil().ValorATexto(rs->Fields(QStringLiteral("Mes_Operativo")).Value());
        QString asiento = gUtil().ValorATexto(rs->Fields(QStringLiteral("numero asiento")).Value());
        QVariant periodo = gUtil().ValorATexto(rs->Fields(QStringLiteral("Periodo")).Value());
        bool enPantalla = true;
        EnlacesImpresionComprobante().ImprimeAsiento(TC, sucursal, numero, letra, mes, asiento, periodo,
                                                     ConCentroCosto, enPantalla);
    }
    gConexion().CerrarRecordset(rs);
}

}  // namespace qz
