// The engine's edge of a document's life: the action log row of a document
// and the document picker.
#include <algorithm>
#include <array>
#include <functional>
#include <utility>

#include "documents/AccionesComprobanteAlmacen.h"
#include "documents/ClsCmnCptes.h"
#include "documents/FrmConsComprobantes.h"
#include "documents/astInterno.h"
#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsEstacion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/ErrorLog.h"
#include "startup/Formatos.h"
#include "startup/Globales.h"
#include "startup/SentenciasSQL.h"

namespace qz {

namespace {

// The complement is written bare, so only digits may reach the statement.
bool SoloDigitos(const QString& texto) {
    return !texto.isEmpty() && std::all_of(texto.cbegin(), texto.cend(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

const QString kRutinaBuchon = QStringLiteral("ActualizaBuchon");

// The action record must never stop its caller: a failure is passed over, but
// its line goes to the error log.
template <class Fn>
void Anotado(Fn&& paso) {
    PasaPorAltoAnotando(kRutinaBuchon, std::forward<Fn>(paso));
}

QString LetraAccion(bool lEsAlta, bool lEsModificacion) {
    if (lEsAlta) return QStringLiteral("'A'");
    return lEsModificacion ? QStringLiteral("'M'") : QStringLiteral("'B'");
}

}  // namespace

void ClsCmnCptes::ActualizaBuchon(const QString& TC, const QString& SucNroLetra, const QString& IdComplemento,
                                  bool lEsAlta, bool lEsModificacion, bool GeneraSentencia,
                                  QString* SentenciaSQL, const QString& NroAsiento) {
    // The shared pending field list is consumed here, as every statement build does.
    gCamposValores.clear();
    if (!SoloDigitos(IdComplemento)) {
        EscribeLineaQzErr(kRutinaBuchon,
                          QStringLiteral("El complemento del comprobante no es un número: '") +
                              IdComplemento + QStringLiteral("'. No se registró la acción sobre ") +
                              TC.trimmed() + QLatin1Char(' ') + SucNroLetra,
                          vbIgnore);
        if (GeneraSentencia && SentenciaSQL) *SentenciaSQL = QString();
        return;
    }
    const std::array<std::function<QString()>, 9> literales = {
        [&] { return CodigoSQL(TC.trimmed(), 4); },
        [&] { return TextoSQL(SucNroLetra); },
        [&] { return IdComplemento; },
        [&] { return LetraAccion(lEsAlta, lEsModificacion); },
        [&] { return TextoSQL(FormateaFecha(Now(), FormatoFechaHora())); },
        [&] { return TextoSQL(gUsuario); },
        [&] { return TextoSQL(gEstacion().NombreMaquina()); },
        [&] { return TextoSQL(NombreEjecutable()); },
        [&] { return NumeroSQL(gUtil().TextoAMoneda(NroAsiento)); }};
    std::array<QString, 9> valores;
    for (std::size_t i = 0; i < literales.size(); ++i) Anotado([&] { valores[i] = literales[i](); });
    QString sql;
    Anotado([&] { sql = SentenciaAccion(valores); });
    if (GeneraSentencia) {
        if (SentenciaSQL) *SentenciaSQL = sql;
        return;
    }
    Anotado([&] { AccionesComprobanteAlmacen(gConexion()).Registra(sql); });
}

void ClsCmnCptes::ConsultaComprobante(const QString& TC, QString& Respuesta, const QVariant& Filtro,
                                      QString* IdComplemento, QString* Proveedor) {
    ErrorAnswer pasos(ast::Reportero(QStringLiteral("ConsultaComprobante")));
    FrmConsComprobantes* f = nullptr;
    pasos.Step([&] { f = &FrmConsComprobantes::Instancia(); });
    pasos.Step([&] { f->TC = TC; });
    pasos.Step([&] { f->Filtro = Filtro.isValid() ? Filtro.toString() : QString(); });
    pasos.Step([&] { f->NroComprobante = QString(); });
    pasos.Step([&] { f->Muestra(); });
    pasos.Step([&] { Respuesta = f->NroComprobante; });
    pasos.Step([&] {
        if (IdComplemento) *IdComplemento = f->IdComplemento;
    });
    pasos.Step([&] {
        if (Proveedor) *Proveedor = f->Proveedor;
    });
    // Released even when the user left, so the next question starts empty.
    FrmConsComprobantes::Libera();
}

}  // namespace qz
