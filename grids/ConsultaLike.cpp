/*
 * Runs the LIKE search. SubConsultaLike builds a ConsultaLike over the caller's text and result
 * variables, and Ejecuta dispatches it. Ejecuta reads the row limit, maps the entity to its search
 * kind and puts the definition's own condition in front of the filter, then calls that kind's
 * routine. Each routine sets the key field on the installed component, reads the definition's
 * columns and builds one statement. It then shows the statement and stores the trimmed chosen
 * value. Every step goes through Paso, and a routine returns as soon as Paso reports false. The
 * component sits in one process-wide slot, which SetComponenteBusqueda swaps.
 */
#include "grids/ConsultaLike.h"

#include <cmath>
#include <functional>
#include <limits>

#include "platform/services/ClsConsultas.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/TablasAlmacen.h"
#include "platform/services/Textos.h"
#include "startup/AjustesGlobales.h"
#include "startup/Configuracion.h"
#include "startup/ConsultasVkd.h"
#include "startup/ErrorLog.h"
#include "startup/Formatos.h"

namespace qz {
namespace {

// The program's component passes each call on to the shared gConsultas() object. MostrarBusqueda
// fills its remaining arguments with empty texts and 0.
class BusquedaDelPrograma : public ComponenteBusqueda {
public:
    void SetCampoClave(const QString& campo) override { gConsultas().CampoClave = campo; }
    QStringList ColumnasBusqueda() const override { return gConsultas().ColumnasBusqueda; }
    void MostrarBusqueda(const QString& sentencia, const QStringList* columnas) override {
        gConsultas().MostrarBusqueda(sentencia, columnas, QString(), QString(), QString(), QString(), 0,
                                     QString());
    }
    QString ValorElegido() const override { return gConsultas().ValorElegido(); }
};

// The slot holds the installed component, created as the program's own on the first call.
// SetComponenteBusqueda swaps its contents.
std::unique_ptr<ComponenteBusqueda>& ComponenteInstalado() {
    static std::unique_ptr<ComponenteBusqueda> componente = std::make_unique<BusquedaDelPrograma>();
    return componente;
}

// One call of the search: its working values and the steps under the error answer.
class ConsultaLike {
public:
    // texto and resultado are kept as references, so the search writes straight into the caller's
    // variables. The object must not outlive them.
    ConsultaLike(const QString& entidad, QString& texto, QString& resultado, bool excluye,
                 const QString& filtro)
        : e_(entidad), texto_(texto), resultado_(resultado), excluye_(excluye), f_(filtro) {}

    void Ejecuta(QString& segunda, QString& tercera, QString& cuarta);

private:
    // The slot is read at every call, so a component swapped in later is the one that gets used.
    ComponenteBusqueda& Busqueda() { return *ComponenteInstalado(); }
    bool Paso(const std::function<void()>& paso) { return pasos_.Step(paso); }

    void CondicionDeLaDefinicion();
    bool PideCampos(const QString& tabla);
    // A column list of just "*" is the case the callers warn about: no fields of the definition's
    // own.
    bool FaltaDefinicion() const { return c_.trimmed() == QLatin1String("*"); }
    void AvisoSinCampos(const QString& nombre);
    bool Muestra(const QString& sentencia, bool conColumnas);
    void GuardaEleccion();

    bool ConTexto() const { return !texto_.isEmpty(); }
    QString T() const { return texto_.trimmed(); }
    // The typed text reaches the statement only as a literal.
    QString Patron(const QString& antes, const QString& despues) const {
        // Example: typed text " ab " with "%" before and after gives the SQL literal of "%ab%".
        return TextoSQL(antes + T() + despues);
    }

    void Clientes();
    void Articulos();
    void Destinatarios(QString& segunda, QString& tercera, QString& cuarta);
    // The searches that share one statement form.
    void Simple(const QString& clave, const QString& definicion, const QString& tabla, FormaLike forma,
                const std::function<bool()>& completaCampos);
    // This is the completion check shared by several kinds. With own fields it returns true.
    // Otherwise it shows the warning and returns false, so Simple stops before showing anything.
    std::function<bool()> AvisaSiFalta(const QString& nombre) {
        return [this, nombre] {
            if (!FaltaDefinicion()) return true;
            AvisoSinCampos(nombre);
            return false;
        };
    }

    // Each failing step is reported through MensajeError with code 18 and the routine name
    // SubConsultaLike.
    ErrorAnswer pasos_{
        [](const VbError& e) { return MensajeError(e, 18, QStringLiteral("SubConsultaLike")); }};
    const QString e_;  // the entity as passed
    QString tipo_;     // the entity that chooses the search
    QString& texto_;
    QString& resultado_;
    const bool excluye_;
    QString f_;
    // The row limit stays 1000 until Ejecuta reads the configured value. c_ and p_ are written by
    // CamposConsultaLike, and c_ is the column list.
    int n_ = 1000;
    QString c_, p_;
};

void ConsultaLike::Ejecuta(QString& segunda, QString& tercera, QString& cuarta) {
    // If reading the limit fails, no search is built.
    if (!Paso([&] { n_ = LimiteConsultaLike(Cfg(QStringLiteral("TopConsArt"))); })) return;
    // Articles are searched through the view. e_ keeps the table as passed, and the routines that
    // pass e_ use that one.
    tipo_ = EsIgual(e_, "STK_MA_ARTICULOS") ? QStringLiteral("V_MA_ARTICULOS") : e_;
    // A box holding the configured clients or suppliers title counts as empty, so no pattern is
    // added.
    if (EsIgual(texto_, gTituloClientes) || EsIgual(texto_, gTituloProveedores)) texto_.clear();
    // This must run before the dispatch, because the routines then add their own conditions to f_.
    if (!Paso([&] { CondicionDeLaDefinicion(); })) return;

    if (EsIgual(tipo_, "VT_CLIENTES") || EsIgual(tipo_, "VT_CLIENTESvs")) {
        Clientes();
    } else if (EsIgual(tipo_, "VT_PROVEEDORES")) {
        Simple(QStringLiteral("CODIGO"), QStringLiteral("VT_PROVEEDORES"), QStringLiteral("VT_PROVEEDORES"),
               FormaLike::Maestro, [this] {
                   if (!FaltaDefinicion()) {
                       // Suppliers get the active-only condition only when no filter came through.
                       // A filter that did come through is kept unchanged.
                       if (f_.trimmed().isEmpty()) f_ = QStringLiteral("Dada_De_Baja = 0");
                       return true;
                   }
                   AvisoSinCampos(QStringLiteral("Proveedores"));
                   return false;
               });
    } else if (EsIgual(tipo_, "V_MA_ARTICULOS")) {
        Articulos();
    } else if (EsIgual(tipo_, "MA_CONTACTOS")) {
        Simple(QStringLiteral("Nombre_Y_Apellido"), QStringLiteral("MA_CONTACTOS"),
               QStringLiteral("MA_CONTACTOS"), FormaLike::Maestro, AvisaSiFalta(QStringLiteral("Contactos")));
    } else if (EsIgual(tipo_, "MA_CUENTAS")) {
        // For these kinds, the entity as passed serves as both the definition and the table.
        Simple(QStringLiteral("CODIGO"), e_, e_, FormaLike::Cuenta, AvisaSiFalta(QStringLiteral("Cuentas")));
    } else if (EsIgual(tipo_, "VT_MAPINFO_CALLES")) {
        Simple(QStringLiteral("STREET"), e_, e_, FormaLike::Cuenta, [this] {
            // Streets and localities never warn: when the definition gives no fields, fixed
            // columns stand in for both lists.
            if (p_.isEmpty()) p_ = QStringLiteral(" STREET ");
            if (c_.trimmed().isEmpty() || FaltaDefinicion()) c_ = QStringLiteral(" STREET ");
            return true;
        });
    } else if (EsIgual(tipo_, "MAPINFO_LOCALIDADES")) {
        Simple(QStringLiteral("LOCALIDAD"), e_, e_, FormaLike::Cuenta, [this] {
            if (p_.isEmpty()) p_ = QStringLiteral(" LOCALIDAD ");
            if (c_.trimmed().isEmpty() || FaltaDefinicion())
                c_ = QStringLiteral(" LOCALIDAD,PARTIDO,Cod_postal");
            return true;
        });
    } else if (EsIgual(tipo_, "MA_DESTINATARIOS")) {
        Destinatarios(segunda, tercera, cuarta);
    } else if (EsIgual(tipo_, "V_MA_EMAIL")) {
        Simple(QStringLiteral("EVENTO"), QStringLiteral("V_MA_EMAIL"), QStringLiteral("V_MA_EMAIL"),
               FormaLike::Maestro, [this] {
                   if (FaltaDefinicion()) c_ = QStringLiteral("Evento");
                   if (p_.isEmpty()) p_ = QStringLiteral("Evento");
                   return true;
               });
    } else {
        // The general search gives back its searched column, the definition's first field.
        Simple(QString(), e_, e_, FormaLike::General, [this] {
            if (FaltaDefinicion()) {
                AvisoSinCampos(e_);
                return false;
            }
            // The key field is set again, now to p_ as read from the definition; Simple first set
            // it to an empty text. The search is shown only if this step succeeds.
            return Paso([&] { Busqueda().SetCampoClave(p_); });
        });
    }
}

// The definition's own condition goes before the caller's filter.
void ConsultaLike::CondicionDeLaDefinicion() {
    // Example: "Zona=1" in the definition and "X=2" from the caller give f_ "Zona=1 and X=2".
    const QString buscada = tipo_.trimmed();
    RecorreConsultas(gConsultas().ArchivoConsultas, [&](const RegistroConsultaLike& r) {
        if (CampoConsultaLimpio(r.TablaConsulta).compare(buscada, Qt::CaseInsensitive) != 0) return false;
        const QString d = CampoConsultaLimpio(r.FiltroConsulta);
        if (f_.isEmpty())
            f_ = d;
        else if (!d.isEmpty())
            f_ = d + QStringLiteral(" and ") + f_;
        return true;
    });
}

bool ConsultaLike::PideCampos(const QString& tabla) {
    return Paso([&] { CamposConsultaLike(tabla, c_, p_, 4); });
}

void ConsultaLike::AvisoSinCampos(const QString& nombre) {
    MsgBox(QStringLiteral("No hay seleccionados campos personalizados para la consulta de ") + nombre,
           vbCritical, kTituloAviso);
}

bool ConsultaLike::Muestra(const QString& sentencia, bool conColumnas) {
    return Paso([&] {
        // The column list is copied into a local, so the pointer passed stays valid for the whole
        // call.
        const QStringList columnas = conColumnas ? Busqueda().ColumnasBusqueda() : QStringList();
        Busqueda().MostrarBusqueda(sentencia, conColumnas ? &columnas : nullptr);
    });
}

void ConsultaLike::GuardaEleccion() {
    // This runs only after Muestra succeeded, so a failed display leaves resultado as it was.
    Paso([&] { resultado_ = Busqueda().ValorElegido().trimmed(); });
}

void ConsultaLike::Clientes() {
    if (!Paso([&] { Busqueda().SetCampoClave(QStringLiteral("CODIGO")); })) return;
    if (!PideCampos(QStringLiteral("VT_CLIENTES"))) return;
    // Without own fields, clients are still listed, with every column, but the chosen value is not
    // stored.
    if (FaltaDefinicion()) {
        AvisoSinCampos(QStringLiteral("Clientes"));
        Muestra(SentenciaLikeTodas(n_, QStringLiteral("VT_CLIENTES")), false);
        return;
    }
    // Unlike suppliers, clients always exclude rows with Dada_De_Baja set, added to any filter
    // that came through.
    if (f_.trimmed().isEmpty())
        f_ = QStringLiteral("Dada_De_Baja = 0");
    else
        f_ += QStringLiteral(" and Dada_De_Baja = 0");
    // An empty box passes an empty pattern rather than "%%".
    const QString patron = ConTexto() ? Patron(QStringLiteral("%"), QStringLiteral("%")) : QString();
    if (Muestra(SentenciaLikeClientes(n_, c_, e_, p_, patron, f_), false)) GuardaEleccion();
}

void ConsultaLike::Simple(const QString& clave, const QString& definicion, const QString& tabla,
                          FormaLike forma, const std::function<bool()>& completaCampos) {
    if (!Paso([&] { Busqueda().SetCampoClave(clave); })) return;
    if (!PideCampos(definicion)) return;
    // The search also stops if an earlier step already left the error answer, for example inside
    // the completion check.
    if (!completaCampos() || pasos_.Left()) return;
    const QString patron = ConTexto() ? Patron(QStringLiteral("%"), QStringLiteral("%")) : QString();
    if (Muestra(SentenciaLike(n_, c_, tabla, forma, p_, patron, f_), false)) GuardaEleccion();
}

void ConsultaLike::Articulos() {
    // When this is configured, an empty article search is refused with a message before any query
    // runs.
    if (texto_.trimmed().isEmpty() && gExigeClaveConsultaLikeArticulos) {
        MsgBox(QStringLiteral(
                   "Atención, por la gran cantidad de Artículos existentes al consultar se debe ingresar "
                   "al menos parte de la clave..."),
               vbQuestion | vbOKOnly, kTituloAviso);
        return;
    }
    if (!Paso([&] { Busqueda().SetCampoClave(QStringLiteral("IDARTICULO")); })) return;
    const QString& o = e_;
    // The price-list test reads the caller's filter before the branch below may replace it.
    const bool conLista = f_.contains(QLatin1String("idlista"), Qt::CaseInsensitive);
    if (ConTexto() && excluye_) {
        // With text and suspended articles excluded, the whole filter is replaced, including the
        // definition's condition. The key column is then forced to IdArticulo after the fields are
        // read.
        f_ = QStringLiteral("SUSPENDIDO = 0");
        if (!PideCampos(o)) return;
        p_ = QStringLiteral("IdArticulo");
    } else {
        if (!PideCampos(o)) return;
        if (conLista) {
            // With a price list in the filter, price columns from either table are read from
            // V_MA_PRECIOS instead.
            c_.replace(QLatin1String("STK_MA_ARTICULOS.PRECIO"), QLatin1String("V_MA_PRECIOS.PRECIO"),
                       Qt::CaseInsensitive);
            c_.replace(QLatin1String("V_MA_ARTICULOS.PRECIO"), QLatin1String("V_MA_PRECIOS.PRECIO"),
                       Qt::CaseInsensitive);
            c_ = c_.trimmed();
        }
    }
    QString patron;
    bool contiene = false;
    if (ConTexto()) {
        QString usaLike;
        if (!Paso([&] { usaLike = Cfg(QStringLiteral("UsaConsultaLIKE")); })) return;
        contiene = EsIgual(usaLike, "SI");
        // Words typed with blanks between them match in that order.
        if (contiene && !excluye_) texto_.replace(QLatin1Char(' '), QLatin1Char('%'));
        // Example: with contains-matching, "tornillo 8" becomes the literal "%tornillo%8%".
        // Without it the literal is "tornillo 8%", which matches only leading text.
        patron = Patron(contiene ? QStringLiteral("%") : QString(), QStringLiteral("%"));
    }
    const QString sentencia = SentenciaLikeArticulos(n_, c_, o, conLista, p_, patron, contiene, f_);
    // Only the article and addressee searches hand the component its own column list.
    if (Muestra(sentencia, true)) GuardaEleccion();
}

void ConsultaLike::Destinatarios(QString& segunda, QString& tercera, QString& cuarta) {
    if (!Paso([&] { Busqueda().SetCampoClave(QStringLiteral("ID")); })) return;
    const QString patron = ConTexto() ? Patron(QStringLiteral("%"), QStringLiteral("%")) : QString();
    const QString sentencia = SentenciaLikeDestinatarios(patron, f_);
    if (!Muestra(sentencia, true)) return;
    QString id;
    if (!Paso([&] { id = Busqueda().ValorElegido().trimmed(); })) return;
    // The result is cleared once the list was shown. An empty choice therefore leaves an empty
    // result and leaves the parts untouched.
    resultado_.clear();
    if (id.isEmpty()) return;
    // The key is the account (4), the addressee's code (16) and its branch (6).
    resultado_ = id.mid(4, 16).trimmed();
    segunda = id.mid(20, 6).trimmed();
    tercera.clear();
    cuarta = id.left(4).trimmed();
}

}  // namespace

std::unique_ptr<ComponenteBusqueda> SetComponenteBusqueda(std::unique_ptr<ComponenteBusqueda> componente) {
    // nullptr puts the program's component back. The caller receives the one that was installed
    // before.
    if (!componente) componente = std::make_unique<BusquedaDelPrograma>();
    std::swap(componente, ComponenteInstalado());
    return componente;
}

int LimiteConsultaLike(const QString& topConsArt) {
    // Rounding to nearest uses ties to even.
    const double n = std::nearbyint(ValorNumerico(topConsArt));
    // The negated test also sends NaN to 1000. Example: "2.5" rounds to 2, while "0" or "-3" gives
    // 1000.
    if (!(n >= 1 && n <= std::numeric_limits<int>::max())) return 1000;
    return static_cast<int>(n);
}

void SubConsultaLike(const QString& entidad, QString& texto, QString& resultado, int, bool excluyeSuspendidos,
                     const QString& filtro, QString& segundaParte, QString& terceraParte,
                     QString& cuartaParte) {
    // The temporary lives until Ejecuta returns, so its references stay valid for the whole
    // search.
    ConsultaLike(entidad, texto, resultado, excluyeSuspendidos, filtro)
        .Ejecuta(segundaParte, terceraParte, cuartaParte);
}

void SubConsultaLike(const QString& entidad, QString& texto, QString& resultado, int reservado,
                     bool excluyeSuspendidos, const QString& filtro) {
    QString segunda, tercera, cuarta;
    // The three parts go into locals here and are discarded.
    SubConsultaLike(entidad, texto, resultado, reservado, excluyeSuspendidos, filtro, segunda, tercera,
                    cuarta);
}

}  // namespace qz
