#include "startup/SentenciasSQL.h"

#include <algorithm>

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/TablasAlmacen.h"
#include "startup/ErrorLog.h"

namespace qz {

ListaCamposValores gCamposValores;

namespace {

const QString kCR = QStringLiteral("\r");

QStringList Nombres(const ListaCamposValores& campos) {
    QStringList out;
    for (const auto& c : campos) out << c.Campo;
    return out;
}

QStringList Valores(const ListaCamposValores& campos) {
    QStringList out;
    for (const auto& c : campos) out << c.Valor;
    return out;
}

bool TomaComoBooleano(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return false;
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
            t.compare(QLatin1String("verdadero"), Qt::CaseInsensitive) == 0)
            return true;
        bool ok = false;
        const double d = t.toDouble(&ok);
        return ok && d != 0;
    }
    return v.toBool();
}

// The provider's errors of the last execution; a raised failure that left
// none (a closed connection, a failure outside the provider) counts as one.
template <class Fn>
std::vector<ado::ErrorItem> Recoge(ClsConexion& cn, Fn&& paso) {
    std::vector<ado::ErrorItem> errores;
    auto conexion = cn.Conexion();
    try {
        paso();
    } catch (const VbError& e) {
        if (!conexion || conexion->errors().Count() == 0)
            errores.push_back(ado::ErrorItem{
                e.Number, e.NativeError ? e.NativeError : e.Number, e.Description, e.Source, {}});
    } catch (const std::exception& e) {
        errores.push_back(ado::ErrorItem{kErrStatementRefused, 0, QString::fromLocal8Bit(e.what()), {}, {}});
    }
    if (conexion) {
        for (int i = 0; i < conexion->errors().Count(); ++i) errores.push_back(conexion->errors()[i]);
        conexion->errors().Clear();
    }
    return errores;
}

std::vector<ado::ErrorItem> EnviaYRecoge(ClsConexion& cn, const QString& sql) {
    return Recoge(cn, [&] { cn.EjecutarSQL(sql); });
}

// The statements as a level of the connection's transaction (ScriptWay): begun,
// sent, committed; on a refusal the level's work alone is undone.
std::vector<ado::ErrorItem> EnviaEnNivel(ClsConexion& cn, ado::Connection& conexion, ado::ScriptWay via,
                                         const QStringList& sentencias, const QString& cuerpo) {
    std::vector<ado::ErrorItem> errores = Recoge(cn, [&] { conexion.BeginTrans(); });
    if (!errores.empty()) return errores;
    if (via == ado::ScriptWay::LevelEach) {
        for (const QString& s : sentencias) {
            if (s.trimmed().isEmpty()) continue;
            errores = EnviaYRecoge(cn, s);
            if (!errores.empty()) break;
        }
    } else {
        errores = EnviaYRecoge(cn, cuerpo);
    }
    if (errores.empty()) errores = Recoge(cn, [&] { conexion.CommitTrans(); });
    if (!errores.empty()) PasaPorAlto([&] { conexion.RollbackTrans(); });
    return errores;
}

QString LineaError(const ado::ErrorItem& e) {
    return QString::number(e.NativeError) + QStringLiteral(" : ") + e.Description + QStringLiteral("\r\n");
}

// One line per error; of several, the last (the provider's closing notice) is left out.
QString TextoErrores(const std::vector<ado::ErrorItem>& errores) {
    if (errores.size() == 1) return LineaError(errores.front());
    QString texto;
    for (size_t i = 0; i + 1 < errores.size(); ++i) texto += LineaError(errores[i]);
    return texto;
}

}  // namespace

CampoValor ParCampoValor(const ClsConexion& cn, const QString& campo, const QString& valor,
                         const QString& delimitador) {
    const QString literal = valor.toUpper() == QLatin1String("NULL") ? QStringLiteral("Null")
                            : delimitador == QLatin1String("@")      ? NumeroSQL(cn, valor)
                                                                     : TextoSQL(cn, valor);
    return CampoValor{campo, literal};
}

void AgregaCampoValor(const QString& campo, const QString& valor, const QString& delimitador, bool reinicia) {
    // The literal is made before the list changes, so a refused value leaves the list as it was.
    CampoValor par = ParCampoValor(gConexion(), campo, valor, delimitador);
    if (reinicia) gCamposValores.clear();
    gCamposValores.push_back(std::move(par));
}

void ArmaSentenciaSQL(ListaCamposValores& campos, QStringList& sentencias, const QString& tabla,
                      bool actualiza, QString& condicion, bool conserva) {
    QString sentencia;
    if (actualiza) {
        if (!condicion.contains(QLatin1String("WHERE"), Qt::CaseInsensitive))
            condicion = QStringLiteral(" WHERE ") + condicion;
        QStringList pares;
        for (const auto& c : campos) pares << c.Campo + QStringLiteral(" = ") + c.Valor;
        sentencia = SentenciaUpdate(tabla, pares, condicion);
    } else {
        sentencia = SentenciaInsert(tabla, Nombres(campos), Valores(campos));
    }
    sentencias << sentencia;
    if (!conserva) campos.clear();
}

void ArmaValuesInsert(QString& sentencia, ListaCamposValores& campos, bool borra) {
    AgregaValuesInsert(sentencia, campos);
    if (borra) campos.clear();
}

void AgregaValuesInsert(QString& sentencia, const ListaCamposValores& campos) {
    // Written in place at its whole length: a posting writes thousands of these.
    qsizetype largo = 12 + 2 * static_cast<qsizetype>(campos.size());
    for (const CampoValor& c : campos) largo += c.Campo.size() + c.Valor.size();
    const qsizetype desde = sentencia.size();
    sentencia.resize(desde + largo);
    QChar* const inicio = sentencia.data();
    QChar* w = inicio + desde;
    const auto pon = [&w](QStringView texto) { w = std::copy(texto.begin(), texto.end(), w); };
    pon(u"(");
    for (size_t i = 0; i < campos.size(); ++i) {
        if (i > 0) *w++ = u',';
        pon(campos[i].Campo);
    }
    pon(u") VALUES (");
    for (size_t i = 0; i < campos.size(); ++i) {
        if (i > 0) *w++ = u',';
        pon(campos[i].Valor);
    }
    pon(u")");
    sentencia.resize(w - inicio);
}

QString ArmaCondicionOr(const QString& columna, const QString& operador, const QStringList& valores,
                        const QString& conector, const QString& delimitador, const QVariant& incluyeNulos,
                        bool omiteBlancos) {
    return ArmaCondicionOr(gConexion(), columna, operador, valores, conector, delimitador, incluyeNulos,
                           omiteBlancos);
}

QString ArmaCondicionOr(const ClsConexion& cn, const QString& columna, const QString& operador,
                        const QStringList& valores, const QString& conector, const QString& delimitador,
                        const QVariant& incluyeNulos, bool omiteBlancos) {
    // Selects no row: a condition that cannot be built must never widen to every row.
    const QString ninguna = QStringLiteral("1=0");
    try {
        // Quoted values are text literals; any other delimiter goes around a
        // number, and a value that is none makes the condition fail.
        auto literal = [&](const QString& v) {
            return delimitador == QLatin1String("'") ? TextoSQL(cn, v)
                                                     : delimitador + NumeroSQL(cn, v) + delimitador;
        };
        QStringList partes;
        for (int i = 0; i < valores.size(); ++i) {
            if (i > 0 && omiteBlancos && valores[i].trimmed().isEmpty()) continue;
            partes << columna + operador + literal(valores[i]);
        }
        if (TomaComoBooleano(incluyeNulos)) partes << columna + QStringLiteral(" is null ");
        return partes.isEmpty() ? ninguna : partes.join(conector);
    } catch (const VbError&) {
        return ninguna;
    }
}

QString AdaptaSQL(const QString& sentencia) {
    if (!gConexion().EsOracle()) return sentencia;
    if (gUtil().CantidadPalabras(sentencia) <= 1)
        return sentencia.toUpper() == QLatin1String("LEN") ? QStringLiteral("LENGTH") : sentencia;
    const int top = static_cast<int>(sentencia.indexOf(QLatin1String("top "), 0, Qt::CaseInsensitive));
    if (top < 0) return sentencia;
    const int asterisco = static_cast<int>(sentencia.indexOf(QLatin1Char('*'), top + 3));
    if (asterisco < 0) return sentencia;  // no "*" column list: nothing this rewrite knows
    const QString cantidad = sentencia.mid(top + 3, asterisco - top - 3);
    return sentencia.left(top) + QStringLiteral(" * ") + sentencia.mid(asterisco + 1) +
           QStringLiteral(" WHERE ROWNUM <= ") + cantidad;
}

void GActualizarDatoScript(ClsConexion& cn, const QStringList& sentencias, bool& fallo, long& nativo,
                           bool toleraDuplicado, bool toleraForanea, QString& script, QString& textoError,
                           bool muestraMensaje) {
    fallo = false;
    // Built once at its full length: a posting's script runs to megabytes.
    auto enBlanco = [](const QString& s) {
        return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.isSpace(); });
    };
    const QString inicio = QStringLiteral("BEGIN TRANSACTION ") + kCR + kCR;
    qsizetype longitud = inicio.size() + 1;
    for (const QString& s : sentencias) longitud += s.size() + 1;
    QString lote;
    lote.reserve(longitud);
    lote += inicio;
    for (const QString& s : sentencias) {
        if (enBlanco(s)) continue;
        lote += kCR;
        lote += s;
    }
    if (lote.size() == inicio.size()) return;
    lote += kCR;
    script = lote;
    const ado::ConnectionPtr conexion = cn.Conexion();
    const bool anidada = conexion && conexion->TransactionDepth() > 0;
    const ado::ScriptWay via = conexion ? conexion->ScriptWayHere() : ado::ScriptWay::Batch;
    // Inside a caller's transaction only the batch's own level is undone:
    // the server's ROLLBACK TRANSACTION would take the caller's work with it.
    // A level of the connection's transaction was undone as it failed.
    auto deshace = [&] {
        if (via != ado::ScriptWay::Batch) return;
        PasaPorAlto([&] {
            if (anidada && conexion->TransactionDepth() > 1)
                conexion->RollbackTrans();
            else
                cn.EjecutarSQL(QStringLiteral("ROLLBACK TRANSACTION"));
        });
    };
    // Whatever goes wrong while the batch is sent is the batch's failure; a
    // failed commit too, so that success means the batch is committed. A
    // batch of its own that another station's lock kept out is sent again,
    // whole, while the user answers "Reintentar"; "Cancelar" has said it all.
    std::vector<ado::ErrorItem> errores;
    bool abandonada = false;
    for (;;) {
        if (via != ado::ScriptWay::Batch) {
            errores = EnviaEnNivel(cn, *conexion, via, sentencias, lote.mid(inicio.size()));
        } else {
            errores = EnviaYRecoge(cn, lote);
            if (errores.empty()) errores = EnviaYRecoge(cn, QStringLiteral("COMMIT TRANSACTION"));
        }
        if (!muestraMensaje || anidada || errores.empty() ||
            errores.front().NativeError != ado::kNativeLockTimeout)
            break;
        const ado::ErrorItem& espera = errores.front();
        const VbError error(kErrStatementRefused, espera.Description, espera.Source, espera.NativeError);
        abandonada = MensajeError(error, 18, QStringLiteral("GActualizarDatoScript")) != vbRetry;
        if (abandonada) break;
        deshace();
    }

    ErrorAnswer pasos(
        [](const VbError& e) { return MensajeError(e, 18, QStringLiteral("GActualizarDatoScript")); });
    long numero = 0;
    QString texto;
    if (!errores.empty()) {
        pasos.Step([&] {
            numero = errores.front().NativeError;
            fallo = true;
            texto = TextoErrores(errores);
            textoError = texto;
            if ((toleraDuplicado && numero == ado::kNativeDuplicateKey) ||
                (toleraForanea && numero == ado::kNativeConstraintConflict)) {
                textoError = errores.front().Description;
                texto.clear();
            }
        });
    }
    if (fallo) {
        deshace();
        // Given up behind the lock, or kept out by it for a caller that asks
        // the user itself: the error row would only wait for that lock again.
        const bool esperaDelLlamador = !muestraMensaje && numero == ado::kNativeLockTimeout;
        if (!abandonada && !esperaDelLlamador) {
            pasos.Step([&] {
                QString proceso = NombreEjecutable();
                GrabaAuxErr(cn, lote, proceso, numero, texto);
            });
            pasos.Step([&] {
                if (!texto.trimmed().isEmpty() && muestraMensaje)
                    MsgBox(texto, vbCritical | vbOKOnly, QStringLiteral("Aviso al Operador!"));
            });
        }
    }
    if (!pasos.Left()) nativo = numero;
}

void GActualizarDatoScript(const QStringList& sentencias, bool& fallo, long& nativo, bool toleraDuplicado,
                           bool toleraForanea, QString& script, QString& textoError, bool muestraMensaje) {
    GActualizarDatoScript(gConexion(), sentencias, fallo, nativo, toleraDuplicado, toleraForanea, script,
                          textoError, muestraMensaje);
}

}  // namespace qz
