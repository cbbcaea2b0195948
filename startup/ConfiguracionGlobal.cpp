/*
 * Fills the program's global settings at start-up from the configuration table on the main
 * connection and from the connected user's row. Each setting goes through Carga, which reads its
 * key with Cfg and converts the text by one of the rules below inside PasaPorAlto, so a failed
 * read or conversion leaves that global untouched. Order matters: the table name is set before the
 * first read, the pro-forma flag is loaded before CargaUsuario can narrow it, and the defaults for
 * business unit, tax condition and row count run after their reads.
 */
#include "startup/ConfiguracionGlobal.h"

#include <QStringList>
#include <cstdlib>

#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/Textos.h"
#include "startup/AjustesGlobales.h"
#include "startup/Configuracion.h"
#include "startup/ErrorLog.h"
#include "startup/Formatos.h"
#include "startup/Globales.h"

namespace qz {
namespace {

// The suite's sales and order programs, which show their own count of decimals.
const QStringList kProgramasDeVenta = {
    QStringLiteral("ventas"),    QStringLiteral("facturacion"),  QStringLiteral("pedidos"),
    QStringLiteral("remitos"),   QStringLiteral("presupuestos"), QStringLiteral("puntodeventa"),
    QStringLiteral("mostrador"), QStringLiteral("comandas"),     QStringLiteral("cobranzas"),
};

// The rules by which a stored text becomes a setting.
const auto Si = [](const QString& v) { return EsIgual(v, "SI"); };
// Cfg gives " " for a key with no row, so Si and SiRecortado read it as off, NoEsNo as on and
// NiBlancoNiNo as off; Texto turns it into "" while Crudo keeps the blank.
const auto SiRecortado = [](const QString& v) { return EsIgual(v.trimmed(), "SI"); };
const auto NoEsNo = [](const QString& v) { return !EsIgual(v.trimmed(), "NO"); };
const auto NiBlancoNiNo = [](const QString& v) { return !(v.trimmed().isEmpty() || EsIgual(v, "NO")); };
const auto Texto = [](const QString& v) { return v.trimmed(); };
const auto Crudo = [](const QString& v) { return v; };
const auto Moneda = [](const QString& v) { return gUtil().TextoAMoneda(v.trimmed()); };

// An overflow leaves the setting as the previous load left it.
const auto Numero = [](const QString& v) { return EnteroPar<int16_t>(ValorNumerico(v)); };
// The text is read as a money amount, then rounded halves to even into 32 bits; a value out of
// that range fails the step.
const auto Color = [](const QString& v) { return EnteroPar<int32_t>(gUtil().TextoAMoneda(v)); };

template <class Ajuste, class Regla>
void Carga(Ajuste& ajuste, const char* clave, Regla regla) {
    // The rule runs before the assignment, so a rule that throws leaves the setting as it was.
    PasaPorAlto([&] { ajuste = regla(Cfg(QLatin1String(clave))); });
}

void CargaUsuario() {
    ado::RecordsetPtr rs;
    PasaPorAlto([&] { rs = FilaUsuario(gConexion(), gUsuario); });
    if (!rs) return;
    PasaPorAlto([&] {
        if (rs->EOF_()) return;  // a user without a row keeps the previous business unit
        PasaPorAlto([&] { gUNegocio = gUtil().ValorATexto(rs->Fields(QStringLiteral("UNegocio")).Value()); });
        // The user's VerProforma is consulted only while the company flag loaded just before is
        // on, so the row can turn pro-forma off but never on; a NULL there throws and the flag
        // stays on.
        if (gUsaFacturaProforma)
            PasaPorAlto([&] {
                const ado::Field verProforma = rs->Fields(QStringLiteral("VerProforma"));
                if (verProforma.IsNull()) throw InvalidUseOfNullError(AppTitle());
                gUsaFacturaProforma = verProforma.Value().toBool();
            });
    });
    PasaPorAlto([&] { gConexion().CerrarRecordset(rs); });
}

}  // namespace

void CargaConfiguracionGlobal(const QString& carpetaPrograma) {
    // The work-order progress window draws its random numbers from here.
    std::srand(static_cast<unsigned>(Now().time().msecsSinceStartOfDay() / 1000));
    // Set before the first read, so every Cfg below queries this table.
    gTablaConfiguracion = QStringLiteral("ta_configuracion");

    Carga(gMostrarStockenConsultas, "MostrarStockenConsultas", Si);
    Carga(gTituloClientes, "TituloClientes", Texto);
    Carga(gTituloProveedores, "TituloProveedores", Texto);
    gArchivoDocTareas = gUtil().UneRuta(carpetaPrograma, QStringLiteral("RUROZOzodev.vkd"));
    Carga(gExigeClaveConsultaLikeArticulos, "EXIGECLAVECONSULTALIKEARTICULOS", Si);
    Carga(gUsaConsultaLike, "UsaConsultaLike", Si);
    Carga(gCantidadDecimales, "CantidadDecimales", Crudo);
    Carga(gConfidencialidad, "SS_CONFIDENCIALIDAD", Si);
    // Only the listed sales executables, matched in any case, replace the general count, and only
    // with a value above zero.
    PasaPorAlto([] {
        if (!kProgramasDeVenta.contains(NombreEjecutable(), Qt::CaseInsensitive)) return;
        const QString ventas = Cfg(QStringLiteral("CantidadDecimalesVentas"));
        if (ValorNumerico(ventas) > 0) gCantidadDecimales = ventas;
    });

    Carga(gUsaMultilesMonedas, "UsaMultilesMonedas", Si);
    Carga(gUsaFacturaProforma, "UsaFacturaProforma", Si);
    Carga(gUsaCCosto, "USACCOSTO", Si);
    Carga(gUsaStockUdKg, "USA_STK_STOCK_UDKG", Si);
    CargaUsuario();
    // Reached both by a user without a row and by an empty stored unit.
    if (gUNegocio.isEmpty()) gUNegocio = QStringLiteral("   1");

    Carga(gUnidadMedidaM3, "UNIDADDEMEDIDA_M3", Texto);
    Carga(gUnidadMedidaBL, "UNIDADDEMEDIDA_BL", Texto);
    Carga(gUnidadMedidaKG, "UNIDADDEMEDIDA_KG", Texto);
    Carga(gPeriodo, "PERIODO", Numero);
    Carga(gRazonSocialPorUneg, "RazonSocialPorUneg", SiRecortado);
    Carga(gValidaCodigoBarra, "VALIDACODIGOBARRA", SiRecortado);
    Carga(gColorFondo, "CFondo", Color);
    Carga(gColorLetra, "CLetra", Color);
    // A zero background gets a fixed colour value; the letter colour has no such default.
    if (gColorFondo == 0) gColorFondo = 0xFFFF00;
    Carga(gModuloOrdenDeTrabajo, "ModuloOrdenDeTrabajo", NoEsNo);
    Carga(gVModificaCPrecio, "V_ModificaCPrecio", NiBlancoNiNo);
    Carga(gCModificaCPrecio, "C_ModificaCPrecio", NiBlancoNiNo);
    Carga(gMaderera, "MADERERA", NiBlancoNiNo);
    Carga(gMadTiras, "MAD_TIRAS", Texto);
    Carga(gMadP2, "MAD_P2", Texto);
    Carga(gMadML, "MAD_ML", Texto);
    Carga(gMadM2, "MAD_M2", Texto);
    Carga(gMadHojas, "MAD_HOJAS", Texto);
    Carga(gMadMLP2, "MAD_ML_P2", Texto);
    Carga(gMadM2P2, "MAD_M2_P2", Texto);
    Carga(gMadMLM2, "MAD_ML_M2", Texto);
    Carga(gCuentaCtroDist, "CuentaCtroDist", Texto);
    Carga(gMaxDto, "MaxDto", Moneda);
    Carga(gMaxDtoProforma, "MaxDtoProforma", Moneda);
    Carga(gPideClaveStockNeg, "PideClave_StockNeg", NiBlancoNiNo);
    Carga(gPideClaveMarkUpBase, "PideClave_MarkUpBase", NiBlancoNiNo);
    Carga(gPideClaveLimiteCredito, "PideClave_LimiteCredito", NiBlancoNiNo);
    Carga(gBloqueoActivo, "SS_BloqueoActivo", Si);
    Carga(gUtilizarFechaDia, "UTILIZARFECHADIA", Si);
    Carga(gAsignacionAutomaticaDeLoteING, "AsignacionAutomaticaDeLoteING", Si);

    Carga(gCondIvaEmpresa, "CONDIVAEMPRESA", Numero);
    // CONDIVA is consulted only when CONDIVAEMPRESA gives zero; a zero from both ends as 1.
    if (gCondIvaEmpresa == 0) Carga(gCondIvaEmpresa, "CONDIVA", Numero);
    if (gCondIvaEmpresa == 0) gCondIvaEmpresa = 1;

    Carga(gTopDefault, "Top_Default", Crudo);
    // Crudo keeps the blank of a missing row, hence the trim before choosing 1000.
    if (gTopDefault.trimmed().isEmpty()) gTopDefault = QStringLiteral("1000");
}

}  // namespace qz
