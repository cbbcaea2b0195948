/*
 * Prints an equipment's maintenance sheet through an Impresora. The sheet has the company header,
 * the equipment's data and extra columns, then for each linked account the customer with its
 * schedule, history, tasks and supplies, and finally a footer. PosX and PosY are 16-bit positions
 * moved through Suma, which throws when a sum leaves that range. ControlaFinPagina starts a new
 * page once the printer's CurrentY reaches LimiteInferior. Every record set is a member, so
 * CierraLecturas can close them all on failure or destruction; Rutina keeps the routine name that
 * ImprimeFichaMantenimiento reports after cancelling the document.
 */
#include "equipment/FichaMantenimiento.h"

#include <QRegularExpression>
#include <cmath>
#include <exception>

#include "equipment/FichaMantenimientoAlmacen.h"
#include "platform/data/Clock.h"
#include "platform/data/VbError.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/Impresora.h"
#include "startup/Configuracion.h"
#include "startup/ErrorLog.h"
#include "startup/Formatos.h"

namespace qz {

namespace {
// kSalto is two kPaso steps; kLineaEncabezado is both the header rule's height and where PosY
// resumes after it.
constexpr double kMargen = 400;
constexpr double kPaso = 285;
constexpr double kSalto = 570;
constexpr double kLineaEncabezado = 1750;

// A value is printed on its one line: its line breaks become blanks.
QString EnUnaLinea(QString texto) {
    // CRLF is replaced first, so the pair becomes one blank rather than two.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    texto.replace(QLatin1Char('\r'), QLatin1Char(' '));
    texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return texto;
}
}  // namespace

// Names the routine in course; a failure leaves the name of the innermost one.
class FichaMantenimiento::Rutina {
public:
    // The exception count at entry later tells the destructor whether it runs during unwinding.
    Rutina(FichaMantenimiento& ficha, const char* nombre)
        : ficha_(ficha), previa_(ficha.rutina_), excepciones_(std::uncaught_exceptions()) {
        ficha.rutina_ = nombre;
    }
    ~Rutina() {
        // The name is restored only on a normal exit; while a new exception unwinds, the innermost
        // routine's name stays.
        if (std::uncaught_exceptions() == excepciones_) ficha_.rutina_ = previa_;
    }
    Rutina(const Rutina&) = delete;
    Rutina& operator=(const Rutina&) = delete;

private:
    FichaMantenimiento& ficha_;
    const char* previa_;
    int excepciones_;
};

// The store works on the global connection.
FichaMantenimiento::FichaMantenimiento(Impresora& impresora, OpcionesFicha opciones, float limiteInferior)
    : p_(impresora), o_(std::move(opciones)), LimiteInferior(limiteInferior), almacen_(gConexion()) {}

FichaMantenimiento::~FichaMantenimiento() {
    // Closes any read a run left open.
    CierraLecturas();
}

bool FichaMantenimiento::ImprimeFichaMantenimiento() {
    try {
        ImprimeEncabezado();
        ImprimeDatosEquipo();
        ImprimePiePagina();
        // The document ends only after the footer; a throw anywhere before it skips this call.
        p_.EndDoc();
        return true;
    } catch (...) {
        // The exception is converted and the routine name captured before the cleanup calls run.
        const VbError error = AsVbError(std::current_exception());
        const QString rutina = QString::fromLatin1(rutina_);
        // The partial document is cancelled and every read closed before the error is shown.
        p_.KillDoc();
        CierraLecturas();
        gUtil().ManejaError(error, vbOKOnly | vbCritical, rutina);
        return false;
    }
}

void FichaMantenimiento::CierraLecturas() {
    for (ado::RecordsetPtr* rs :
         {&rsEquipo_, &rsCuentas_, &rsCliente_, &rsCronograma_, &rsHistorial_, &rsTareas_, &rsInsumos_})
        almacen_.CierraLecturaFicha(*rs);
}

void FichaMantenimiento::Suma(std::int16_t& posicion, double cantidad) {
    // Rounds to the nearest value; for example, PosY 32600 plus kPaso gives 32885, which is above
    // 32767, so OverflowError is thrown instead of wrapping.
    const double r = std::nearbyint(posicion + cantidad);
    if (r > 32767 || r < -32768) throw OverflowError(QStringLiteral("FichaMantenimiento"));
    posicion = static_cast<std::int16_t>(r);
}

void FichaMantenimiento::ImprimeEncabezado() {
    const Rutina r(*this, "ImprimeEncabezado");
    p_.DrawWidth = 4;
    p_.ForeColor = Qt::black;
    // The keys are read in this order on every page.
    const QString nombre = Cfg(QStringLiteral("Nombre"));
    p_.CurrentX = kMargen;
    p_.CurrentY = 1000;
    p_.FontSize = 12;
    p_.FontBold = true;
    p_.Print(nombre);
    p_.FontSize = 8;
    QString direccion = Cfg(QStringLiteral("Calle")) + QLatin1Char(' ');
    direccion += Cfg(QStringLiteral("Numero")) + QLatin1Char(' ');
    direccion += Cfg(QStringLiteral("piso")) + QLatin1Char(' ');
    direccion += Cfg(QStringLiteral("Departamento")) + QStringLiteral(" (");
    direccion += Cfg(QStringLiteral("cpostal")) + QStringLiteral(") ");
    direccion += Cfg(QStringLiteral("Localidad"));
    p_.CurrentX = kMargen;
    p_.Print(direccion);
    const QString telefono = Cfg(QStringLiteral("Telefono"));
    p_.CurrentX = kMargen;
    p_.Print(QString::fromUtf8("Teléfono: ") + telefono);
    p_.CurrentX = 9000;
    p_.CurrentY = 1000;
    p_.Print(QStringLiteral("Fecha: ") + FormateaFecha(Now(), QStringLiteral("dd/mm/yyyy")));
    // The rule runs across the full printable width.
    p_.Line(1, kLineaEncabezado, p_.Width(), kLineaEncabezado);
    p_.FontBold = false;
    // What follows starts at the rule.
    PosY = static_cast<std::int16_t>(kLineaEncabezado);
}

void FichaMantenimiento::ImprimePiePagina() {
    const Rutina r(*this, "ImprimePiePagina");
    // The footer rule sits 1000 above the page's bottom.
    const double y = p_.Height() - 1000;
    p_.ForeColor = Qt::black;
    p_.Line(1, y, p_.Width(), y);
    p_.CurrentX = 9500;
    // The number is incremented before it is printed.
    Suma(NroPagina, 1);
    p_.Print(QString::fromUtf8("Página ") + QString::number(NroPagina));
    // NewPage belongs to the footer, so every footer ends its page.
    p_.NewPage();
}

void FichaMantenimiento::ControlaFinPagina() {
    const Rutina r(*this, "ControlaFinPagina");
    // Tests the printer's CurrentY, not PosY.
    if (p_.CurrentY >= LimiteInferior) {
        ImprimePiePagina();
        ImprimeEncabezado();
    }
}

// A heading goes with its first line: when the heading would end at the page's
// limit, where the test after it breaks the page under it, the page breaks
// first and the heading opens the next one.
void FichaMantenimiento::TituloConSuLinea(double finTitulo) {
    // For example, with a limit of 15000, a title ending at 14900 stays, while one ending at 15000
    // or more moves to the next page.
    if (finTitulo < LimiteInferior) return;
    ImprimePiePagina();
    ImprimeEncabezado();
    // Moves one step under the new header's rule, so the title does not sit on it.
    Suma(PosY, kPaso);
}

// Where a band's title, printed at the line's place, ends.
double FichaMantenimiento::FinBanda() {
    // The font is saved and restored so that measuring does not change what is printed next.
    const double tamano = p_.FontSize;
    const bool negrita = p_.FontBold;
    p_.FontSize = 10;
    p_.FontBold = true;
    const double alto = p_.TextHeight();
    p_.FontSize = tamano;
    p_.FontBold = negrita;
    // The band title is printed 50 above PosY, so its end is that top plus its height.
    return PosY - 50 + alto;
}

void FichaMantenimiento::Banda(const QString& titulo) {
    p_.DrawWidth = 5;
    // The shaded box spans from 50 above PosY to 235 below; PosY then moves up 50 so the title
    // starts at the box's top.
    p_.FilledBox(1, PosY - 50, p_.Width(), PosY + 235, kColorBanda);
    p_.DrawWidth = 1;
    PosX = static_cast<std::int16_t>(kMargen);
    Suma(PosY, -50);
    p_.CurrentX = PosX;
    p_.CurrentY = PosY;
    p_.FontSize = 10;
    p_.FontBold = true;
    p_.Print(titulo);
    p_.FontSize = 8;
    p_.FontBold = false;
}

void FichaMantenimiento::Linea(const QString& texto) {
    // The position moves down before printing, so a line never overprints the previous one.
    Suma(PosY, kPaso);
    Valor(texto);
}

void FichaMantenimiento::Valor(const QString& texto) {
    p_.CurrentX = PosX;
    p_.CurrentY = PosY;
    p_.Print(EnUnaLinea(texto));
}

void FichaMantenimiento::Fluye(const QString& anterior) {
    // The next value starts the text's rounded width plus a 500 gap to the right.
    Suma(PosX, std::nearbyint(p_.TextWidth(EnUnaLinea(anterior))) + 500);
}

void FichaMantenimiento::ImprimeDatosEquipo() {
    const Rutina r(*this, "ImprimeDatosEquipo");
    // With this option off, the sheet holds only the header and footer.
    if (!o_.Ficha) return;
    const QString sql = SentenciaEquipoFicha(o_.Codigo);
    almacen_.AbreLecturaFicha(sql, rsEquipo_);
    GrabaEventoLog(sql);
    // With no equipment row, nothing more is printed, customers included.
    if (rsEquipo_->BOF() || rsEquipo_->EOF_()) {
        almacen_.CierraLecturaFicha(rsEquipo_);
        return;
    }
    ado::Recordset& rs = *rsEquipo_;
    PosX = static_cast<std::int16_t>(kMargen);
    Suma(PosY, kPaso);
    Banda(QStringLiteral("FICHA DE MANTENIMIENTO"));
    Linea(QString::fromUtf8("Código: ") + TextoDeCampo(rs.Fields(QStringLiteral("Codigo"))).trimmed());
    const std::pair<const char*, const char*> principales[] = {
        {"Matrícula: ", "Matricula"},     {"Modelo: ", "Modelo"},       {"Serie: ", "Serie"},
        {"Descripción: ", "Descripcion"}, {"Ubicación: ", "Ubicacion"},
    };
    for (const auto& [rotulo, columna] : principales)
        Linea(QString::fromUtf8(rotulo) + TextoDeCampo(rs.Fields(QString::fromLatin1(columna))).trimmed());
    Linea(QStringLiteral("Caracteristicas: "));
    const QString caracteristicas = TextoDeCampo(rs.Fields(QStringLiteral("caracteristicas"))).trimmed();
    // A line of its own for each line of the text, whatever its breaks: the
    // form's box of several lines stores LF alone.
    static const QRegularExpression saltos(QStringLiteral("\r\n|\n|\r"));
    // A long text goes on over the next pages rather than below the paper.
    if (!caracteristicas.isEmpty())
        for (const QString& parte : caracteristicas.split(saltos)) {
            Linea(parte);
            ControlaFinPagina();
        }
    ImprimeDatosAdicionales();
    ImprimeCuentas();
    almacen_.CierraLecturaFicha(rsEquipo_);
}

void FichaMantenimiento::ImprimeDatosAdicionales() {
    ado::Recordset& rs = *rsEquipo_;
    // Only fields past the eighth are printed here.
    if (rs.FieldCount() <= 8) return;
    Suma(PosY, kSalto);
    Banda(QStringLiteral("DATOS ADICIONALES"));
    for (int i = 8; i < rs.FieldCount(); ++i) {
        QString nombre = rs.Fields(i).Name();
        // The user-defined columns are "P_" and the field's name; others keep their whole name.
        if (nombre.startsWith(QStringLiteral("P_"))) nombre = nombre.mid(2);
        Linea(nombre + QStringLiteral(": ") + TextoDeCampo(rs.Fields(i)).trimmed());
        ControlaFinPagina();
    }
}

QString FichaMantenimiento::Cuenta() {
    // Reads the current account row, so the sections use it only while ImprimeCuentas sits on that
    // row.
    return TextoDeCampo(rsCuentas_->Fields(QStringLiteral("cuenta")));
}

void FichaMantenimiento::ImprimeCuentas() {
    const Rutina r(*this, "ImprimeCuentas");
    almacen_.AbreLecturaFicha(SentenciaCuentasFicha(o_.Codigo), rsCuentas_);
    // Prints one customer block per account; an account with no customer row prints nothing.
    while (!rsCuentas_->EOF_()) {
        // Opened per account and closed before the next, so rsCliente_ holds one account's
        // customer at a time.
        almacen_.AbreLecturaFicha(SentenciaClienteFicha(Cuenta()), rsCliente_);
        if (!rsCliente_->EOF_()) ImprimeCliente();
        almacen_.CierraLecturaFicha(rsCliente_);
        rsCuentas_->MoveNext();
    }
    almacen_.CierraLecturaFicha(rsCuentas_);
}

void FichaMantenimiento::ImprimeCliente() {
    ado::Recordset& c = *rsCliente_;
    auto v = [&c](const char* columna) { return TextoDeCampo(c.Fields(QString::fromLatin1(columna))); };
    Suma(PosY, kSalto);
    // The band's title is measured where it will go, so a band that would cross the limit starts
    // the next page.
    TituloConSuLinea(FinBanda());
    Banda(QStringLiteral("CLIENTE"));
    ControlaFinPagina();
    const QString lineas[] = {
        QString::fromUtf8("Razón Social: ") + v("razon_social"),
        QString::fromUtf8("Dirección: ") + v("calle") + QLatin1Char(' ') + v("numero") +
            QStringLiteral(" (") + v("cpostal") + QStringLiteral(") ") + v("provincia"),
        QString::fromUtf8("Teléfono: ") + v("telefono"),
        QStringLiteral("C.U.I.T.: ") + v("numero_documento"),
    };
    for (const QString& linea : lineas) {
        Linea(linea);
        ControlaFinPagina();
    }
    // Each section is filtered by this customer's account through Cuenta().
    ImprimeCronograma();
    ImprimeHistorial();
    ImprimeTareas();
    ImprimeInsumos();
}

void FichaMantenimiento::Seccion(const QString& titulo, const QString& sql, ado::RecordsetPtr& rs,
                                 const std::function<void(ado::Recordset&)>& fila) {
    almacen_.AbreLecturaFicha(sql, rs);
    // An empty result prints no title, and the set is still closed below.
    if (!rs->EOF_()) {
        Suma(PosY, kPaso);
        Suma(PosY, kPaso);
        TituloConSuLinea(PosY + 235);  // the title's rule ends it
        PosX = static_cast<std::int16_t>(kMargen);
        p_.CurrentX = PosX;
        p_.CurrentY = PosY;
        p_.FontBold = true;
        p_.Print(titulo);
        p_.FontBold = false;
        // The title's underline is drawn 235 below PosY.
        p_.Line(1, PosY + 235, p_.Width(), PosY + 235);
        ControlaFinPagina();
        for (; !rs->EOF_(); rs->MoveNext()) {
            Suma(PosY, kPaso);
            fila(*rs);
            ControlaFinPagina();
        }
    }
    almacen_.CierraLecturaFicha(rs);
}

void FichaMantenimiento::ImprimeCronograma() {
    const Rutina r(*this, "ImprimeCronograma");
    if (!o_.Crono) return;
    Seccion(QStringLiteral("CRONOGRAMA"), SentenciaCronogramaFicha(o_.Codigo, Cuenta()), rsCronograma_,
            [this](ado::Recordset& rs) {
                const QString id = TextoDeCampo(rs.Fields(QStringLiteral("IdComprobante")));
                const QString inicio = TextoDeCampo(rs.Fields(QStringLiteral("fecha_inicio")));
                PosX = static_cast<std::int16_t>(kMargen);
                Valor(id);
                // The id is trimmed so its trailing blanks do not widen the gap.
                Fluye(id.trimmed());
                Valor(inicio);
                Fluye(inicio);
                Valor(TextoDeCampo(rs.Fields(QStringLiteral("comentarios"))));
                // The repetition goes to a fixed column, whatever the comment's width.
                PosX = 9500;
                Valor(TextoRepeticion(TextoDeCampo(rs.Fields(QStringLiteral("cada"))),
                                      TextoDeCampo(rs.Fields(QStringLiteral("Frecuencia"))),
                                      rs.Fields(QStringLiteral("solodiaslaborables")).Value().toBool()));
            });
}

void FichaMantenimiento::ImprimeHistorial() {
    const Rutina r(*this, "ImprimeHistorial");
    if (!o_.Historial) return;
    Seccion(
        QStringLiteral("HISTORIAL"), SentenciaHistorialFicha(o_.Codigo, Cuenta(), o_.HisDesde, o_.HisHasta),
        rsHistorial_, [this](ado::Recordset& rs) {
            PosX = static_cast<std::int16_t>(kMargen);
            const char* columnas[] = {"IdComprobante", "FechaEstInicio", "fechafinalizacion", "comentarios"};
            for (int i = 0; i < 4; ++i) {
                // Each column after the first starts past the trimmed text of the one before.
                if (i > 0) Fluye(TextoDeCampo(rs.Fields(QString::fromLatin1(columnas[i - 1]))).trimmed());
                Valor(TextoDeCampo(rs.Fields(QString::fromLatin1(columnas[i]))));
            }
        });
}

void FichaMantenimiento::InicioFilaComprobante(ado::Recordset& rs) {
    const QString id = TextoDeCampo(rs.Fields(QStringLiteral("IdComprobante")));
    const QString fecha = TextoDeCampo(rs.Fields(QStringLiteral("Fecha")));
    PosX = static_cast<std::int16_t>(kMargen);
    Valor(id);
    Fluye(id.trimmed());
    Valor(fecha);
    Fluye(fecha.trimmed());
    Valor(TextoDeCampo(rs.Fields(QStringLiteral("Descripcion"))).trimmed());
}

void FichaMantenimiento::ImprimeTareas() {
    const Rutina r(*this, "ImprimeTareas");
    if (!o_.Tareas) return;
    Seccion(QStringLiteral("TAREAS"),
            SentenciaTareasFicha(o_.Codigo, Cuenta(), o_.TareasDesde, o_.TareasHasta), rsTareas_,
            [this](ado::Recordset& rs) {
                InicioFilaComprobante(rs);
                PosX = 7500;
                const ado::Field minutos = rs.Fields(QStringLiteral("Minutos"));
                // A Null Minutes prints nothing; otherwise the option's TextoMinutos formats it.
                Valor(minutos.IsNull() ? QString() : o_.TextoMinutos(minutos.Value()));
                PosX = 7500;
                // The observations start at a fixed offset past 7500, the width of "00:00" plus
                // the gap, not past the printed minutes.
                Fluye(QStringLiteral("00:00"));
                Valor(TextoDeCampo(rs.Fields(QStringLiteral("Observaciones"))).trimmed());
            });
}

void FichaMantenimiento::ImprimeInsumos() {
    const Rutina r(*this, "ImprimeInsumos");
    if (!o_.Insumos) return;
    Seccion(QStringLiteral("INSUMOS"),
            SentenciaInsumosFicha(o_.Codigo, Cuenta(), o_.InsumosDesde, o_.InsumosHasta), rsInsumos_,
            [this](ado::Recordset& rs) {
                InicioFilaComprobante(rs);
                // The quantity goes at a fixed column.
                PosX = 9500;
                Valor(TextoDeCampo(rs.Fields(QStringLiteral("Cantidad"))));
            });
}

QString TextoRepeticion(const QString& cada, const QString& frecuencia, bool soloDiasLaborables) {
    // Working days overrides cada and frecuencia.
    if (soloDiasLaborables) return QString::fromUtf8("Días Laborables");
    QString texto = QStringLiteral("Cada ") + cada;
    const QString f = frecuencia.toUpper();
    // For example, ("2", "s", false) gives "Cada 2 semanas", and an unknown letter leaves just
    // "Cada 2".
    if (f == QLatin1String("D"))
        texto += QString::fromUtf8(" días");
    else if (f == QLatin1String("S"))
        texto += QStringLiteral(" semanas");
    else if (f == QLatin1String("M"))
        texto += QStringLiteral(" meses");
    else if (f == QLatin1String("A"))
        texto += QString::fromUtf8(" años");
    return texto;
}

}  // namespace qz
