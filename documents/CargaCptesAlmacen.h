#pragma once
// The queries of the stored-document load: the lines per printed sheet of a
// target type, the type's side, the document's condition and the four line
// queries (header, tasks, articles with their order, other concepts). Every
// outside value goes in as a literal; the complement only as a whole number.
// The two reads run on the connection it is given.
#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/data/Ado.h"

namespace qz {

class ClsConexion;

struct ConsultaComprobante {
    QString TC;           // as passed
    QString SucNroLetra;  // as passed
    QString IdComplemento;
    bool Compras = false;
    QString Proveedor;
};

// Whether the complement is a whole number (digits, an optional sign).
bool ComplementoEsEntero(const QString& idComplemento);
// Raises 13 when the complement is not a whole number (it goes into SQL bare).
void RequiereComplementoEntero(const QString& idComplemento);

// Whether loading for CpteDestino prepares a new document from TC: "FC", or
// "FP" from an order ("NP"); case ignored.
bool EsLlamadaConversion(const QString& tc, const QString& cpteDestino);

// The order of the article lines of a load.
QString ColaArticulos(bool conversion, bool facturaNPPreparadas, bool ordenaPorCodigo, bool esPedido);

// " WHERE TC = '...' AND IDCOMPROBANTE = '...' AND IdComplemento = n", or with
// CUENTA = the supplier for purchases. The complement is checked first.
QString CondicionComprobante(const ClsConexion& cn, const ConsultaComprobante& c);
// "V_", or "C_" for purchases.
QString PrefijoCarga(bool compras);

QString SentenciaCabecera(const QString& prefijo, const QString& condicion);
// `whrTareas` is the caller's own program SQL (" AND ..."), appended as it comes.
QString SentenciaTareas(const QString& prefijo, const QString& condicion, const QString& whrTareas);
QString SentenciaArticulos(const QString& prefijo, const QString& condicion, const QString& cola);
QString SentenciaOtrosConceptos(const QString& prefijo, const QString& condicion);
// The quantity of an article of an order or delivery note ("NP", "RM")
// already applied to later documents (VT_V_MV_INSUMOS_APLICACION); the
// document trimmed, the code brought to width 25.
QString SentenciaAplicacion(const ClsConexion& cn, const QString& sucNroLetra, const QString& idArticulo);
// What a load reads at once for its article lines, by the codes of their
// articles: the master rows as the article lookup reads them, every type of
// article, the sales price lists and the unit equivalences of the articles.
QString SentenciaMaestroCodigos(const ClsConexion& cn, const QStringList& codigos);
QString SentenciaTiposArticulo();
QString SentenciaListasCodigos(const ClsConexion& cn, const QStringList& codigos);
QString SentenciaEquivalenciasCodigos(const ClsConexion& cn, const QStringList& codigos);
QString SentenciaLineasPorHoja(const ClsConexion& cn, const QString& cpteDestino,
                               const QString& letraDestino);

class CargaCptesAlmacen {
public:
    explicit CargaCptesAlmacen(ClsConexion& conexion) : conexion_(conexion) {}

    // The lines per printed sheet of the target type and letter (as passed);
    // 9999 without a row. Failures reach the caller.
    std::int16_t LineasPorHoja(const QString& cpteDestino, const QString& letraDestino);
    // Whether the type's side (V_TA_CPTE.SISTEMA of TC as passed) is "COMPRAS".
    bool TipoEsCompras(const QString& tc);

private:
    ClsConexion& conexion_;
};

}  // namespace qz
