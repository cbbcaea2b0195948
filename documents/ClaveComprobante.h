#pragma once
// The document key every stored document and every engine method shares:
// type (a code of V_TA_CPTE), IdComprobante (branch 4, number 8, letter 1)
// and complement; the side of a type, which names its tables; and the type
// codes the engine gives a meaning of its own.
#include <QString>

namespace qz {

struct ClaveComprobante {
    QString TC;
    QString IdComprobante;
    QString IdComplemento;
};

// Characters 1-4, 5-12 and 13 of an IdComprobante.
QString SucursalComprobante(const QString& idComprobante);
QString NumeroComprobante(const QString& idComprobante);
QString LetraComprobante(const QString& idComprobante);
// Branch, number and letter joined as they stand.
QString UneComprobante(const QString& sucursal, const QString& numero, const QString& letra);

// "C_" for the purchase side ("COMPRAS", any case), "V_" for every other side.
QString PrefijoDeSistema(const QString& sistema);
// The prefix of a type by its SISTEMA in V_TA_CPTE (a type without a row is
// sales side). Failures reach the caller.
QString PrefijoTablas(const QString& tc);
// The header, task and article tables of a type's side.
QString TablaCabecera(const QString& tc);
QString TablaTareas(const QString& tc);
QString TablaInsumos(const QString& tc);
// Stock movements of every type are rows of this one table.
inline const QString kTablaStock = QStringLiteral("V_MV_STOCK");

// Type codes with a meaning of their own in the engine.
namespace tipo {
inline const QString OT = QStringLiteral("OT");  // work order
inline const QString OP = QStringLiteral("OP");  // production order
inline const QString PE = QStringLiteral("PE");  // generated discharge of components
inline const QString PR = QStringLiteral("PR");  // no warehouse column
inline const QString NP = QStringLiteral("NP");  // order, converted into FC or FP
inline const QString FC = QStringLiteral("FC");
inline const QString FP = QStringLiteral("FP");
inline const QString TK = QStringLiteral("TK");
inline const QString TKFC = QStringLiteral("TKFC");
inline const QString ND = QStringLiteral("ND");
inline const QString NC = QStringLiteral("NC");
inline const QString NCFP = QStringLiteral("NCFP");
inline const QString CMV = QStringLiteral("CMV");  // cost of goods sold entries
inline const QString RM = QStringLiteral("RM");    // delivery note
inline const QString RMC = QStringLiteral("RMC");
inline const QString FCC = QStringLiteral("FCC");
inline const QString OC = QStringLiteral("OC");  // purchase order
inline const QString IR = QStringLiteral("IR");
inline const QString AJP = QStringLiteral("AJP");  // stock adjustments
inline const QString AJN = QStringLiteral("AJN");
inline const QString SPL = QStringLiteral("SPL");
inline const QString SPNL = QStringLiteral("SPNL");
inline const QString DVPE = QStringLiteral("DVPE");  // shows series and lots
inline const QString VS = QStringLiteral("VS");
inline const QString TR = QStringLiteral("TR");
inline const QString NCC = QStringLiteral("NCC");
inline const QString NDC = QStringLiteral("NDC");
inline const QString FPC = QStringLiteral("FPC");
inline const QString NCP = QStringLiteral("NCP");
inline const QString NCCP = QStringLiteral("NCCP");
// The sides of V_TA_CPTE.SISTEMA.
inline const QString kSistemaCompras = QStringLiteral("COMPRAS");
}  // namespace tipo

}  // namespace qz
