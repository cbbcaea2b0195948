/*
 * Prints an order ticket for one document on a serial order printer. ImprimeEnComandera builds a
 * TicketComandera. Its Imprime checks that the printer is configured in the folder, reads the
 * printer record, then sets and opens the COM port. It next opens the document's header and line
 * recordsets, sends the header, items and footer row by row, and closes the port and the
 * recordsets. All steps share the ErrorAnswer paso_, which reports through ManejaError. Kitchen
 * and bar tickets print only the pending quantity of the lines marked for them, with no prices or
 * total.
 */
#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/Textos.h"
#include "printing/Comanderas.h"
#include "printing/ComanderasTicket.h"
#include "printing/DatosImpresionAlmacen.h"
#include "printing/FrmMvVentas.h"
#include "startup/Configuracion.h"
#include "startup/ErrorLog.h"
#include "startup/Formatos.h"

namespace qz {

namespace {

// The routine name used in error reports and in ObjectNotSetError.
const QString kRutina = QStringLiteral("ImprimeEnComandera");
// A ticket line holds 34 characters; preparation tickets keep 7 for the quantity.
constexpr int kAnchoDescripcion = 34 - 7;
// Passed as Ancho to FormateaLineaImporte: 33 - 9 = 24 characters of text, then "$ " and a
// 7-character amount, 33 in all.
constexpr double kAnchoLineaImporte = 33;
// The waiter's name is cut to 15 characters before it is trimmed.
constexpr int kAnchoMozo = 15;

// Printer commands: print mode n (0 normal, 32 double width) and justification
// m (0 left, 1 centre, 2 right); one line; the paper cut.
QString Modo(int n, int m) {
    const QChar bytes[] = {QChar(0x1B), QLatin1Char('!'), QChar(n), QLatin1Char('\r'),
                           QChar(0x1B), QLatin1Char('a'), QChar(m)};
    return QString(bytes, std::size(bytes));
}
QString Linea(const QString& texto) {
    return texto + QLatin1Char('\n');
}
QString Corte() {
    const QChar bytes[] = {QChar(0x1D), QLatin1Char('V'), QChar(0)};
    return QString(bytes, std::size(bytes));
}

// A flag of the printer record counts as yes only when it compares equal to "S" once trimmed.
bool EsSi(const QString& marca) {
    return EsIgual(marca.trimmed(), "S");
}

// Price by quantity as a currency value, then to the cent, halves to the even one.
double ImporteLinea(double precio, double cantidad) {
    // Example: price 1.25 by 3 gives 3.75, 37500 ten-thousandths, 375 cents, 3.75. Price 0.125 by
    // 1 gives 1250, then 12.5 cents, which rounds to the even 12, so 0.12.
    const auto diezmilesimos = EnteroPar<long long>(precio * cantidad * 10000.0);
    return static_cast<double>(EnteroPar<long long>(static_cast<double>(diezmilesimos) / 100.0)) / 100.0;
}

class TicketComandera {
public:
    TicketComandera(ClsConexion& conexion, const QString& tc, const QString& id, bool cocina, bool barra)
        : conexion_(conexion),
          datos_(conexion),
          tc_(tc),
          id_(id),
          cocina_(cocina),
          barra_(barra),
          preparacion_(cocina || barra) {}

    void Imprime(const QString& destino);

private:
    QString NombreComandera(const QString& destino) const;
    bool AbrePuerto();
    void LeeComprobante();
    void EnviaTicket();
    void EnviaEncabezado();
    void EnviaItems();
    QString Item() const;
    QString Descripcion(double cantidad, const QString& descripcion) const;
    void EnviaPie();
    // One row of the ticket, sent as one piece once it is whole.
    void Fila(const std::function<QString()>& arma) {
        // `arma` runs inside the step, so a failure while the row is built, such as an unopened
        // recordset, is handled like a port failure and no partial row is sent.
        paso_.Step([&] { com_.Output(arma()); });
    }
    QString Cabecera(const QString& campo) const;
    QString Detalle(const QString& campo) const;
    double Pendiente(const QString& cantidad, const QString& hecha) const;

    ClsConexion& conexion_;
    DatosImpresionAlmacen datos_;
    QString tc_;
    QString id_;
    bool cocina_;
    bool barra_;
    bool preparacion_;
    TipoComandera registro_;
    // Bound to the sales form's serial control, so the port number and open state are set on that
    // shared control.
    MSComm& com_ = FrmMvVentasForm().MSComm1;
    ErrorAnswer paso_{[](const VbError& e) { return gUtil().ManejaError(e, 18, kRutina); }};
    ado::RecordsetPtr cabecera_;
    ado::RecordsetPtr lineas_;
};

// "Comandera :" is taken away wherever it stands; "Comandera" alone names no printer.
QString TicketComandera::NombreComandera(const QString& destino) const {
    QString nombre = destino;
    // Example: "Comandera : Cocina" gives "Cocina"; "comandera" alone gives an empty name.
    nombre.remove(QStringLiteral("Comandera :"), Qt::CaseInsensitive);
    nombre = nombre.trimmed();
    return EsIgual(nombre, "Comandera") ? QString() : nombre;
}

void TicketComandera::Imprime(const QString& destino) {
    // An empty configured folder falls back to the program folder.
    const QString carpeta = CarpetaComanderas().isEmpty() ? CarpetaPrograma() : CarpetaComanderas();
    if (!ExisteComandera(NombreComandera(destino), carpeta)) {
        MsgBox(QStringLiteral("No se ha configurado una comandera en este equipo, verifiquelo y vuelva a "
                              "intentarlo!!!"),
               vbCritical | vbOKOnly, QStringLiteral("Aviso al operador!!!"));
        return;
    }
    // The record is read only after the existence check. Its Puerto, such as "COM3", loses "COM"
    // and gives port 3.
    registro_ = RegistroComandera();
    paso_.Step([&] {
        QString numero = registro_.Puerto;
        numero.remove(QStringLiteral("COM"), Qt::CaseInsensitive);
        com_.SetCommPort(EnteroPar<short>(NumeroEstricto(numero)));
    });
    // If setting the port left or opening failed, nothing is read or sent and the port is not
    // touched again.
    if (paso_.Left() || !AbrePuerto()) return;
    LeeComprobante();
    EnviaTicket();
    paso_.Step([&] { com_.SetPortOpen(false); });
    // Runs outside paso_, so a port still open after the stepped close is closed here as well.
    if (com_.PortOpen()) com_.SetPortOpen(false);
    conexion_.CerrarRecordset(cabecera_);
    conexion_.CerrarRecordset(lineas_);
}

bool TicketComandera::AbrePuerto() {
    try {
        // Any exception is caught here rather than by paso_. The operator sees the message and
        // Imprime simply returns.
        com_.SetPortOpen(true);
        return true;
    } catch (...) {
        // The port as the set-up file stores it: five characters, blanks included.
        MsgBox(QStringLiteral("Error de Comunicacion con el Puerto seleccionado (") +
                   gUtil().AjustaAncho(registro_.Puerto, 5) +
                   QStringLiteral(") verifiquelo y vuelva a intentarlo. EL COMPROBANTE NO SE HA IMPRESO"),
               vbCritical | vbOKOnly, QStringLiteral("Aviso al operador!!"));
        return false;
    }
}

void TicketComandera::LeeComprobante() {
    paso_.Step([&] { datos_.AbreCabeceraTicket(tc_, id_, cabecera_); });
    paso_.Step([&] { datos_.AbreLineasTicket(tc_, id_, lineas_); });
}

QString TicketComandera::Cabecera(const QString& campo) const {
    // A recordset that never opened throws inside the calling step, and the handler reports it
    // under kRutina.
    if (!cabecera_) throw ObjectNotSetError(kRutina);
    return gUtil().ValorATexto(cabecera_->Fields(campo).Value());
}

QString TicketComandera::Detalle(const QString& campo) const {
    if (!lineas_) throw ObjectNotSetError(kRutina);
    return gUtil().ValorATexto(lineas_->Fields(campo).Value());
}

// What is still to prepare or serve; with either quantity unknown, nothing.
double TicketComandera::Pendiente(const QString& cantidad, const QString& hecha) const {
    const QString total = Detalle(cantidad);
    const QString listo = Detalle(hecha);
    // Example: CANTIDAD "3" and prepared "1" give 2. A blank prepared quantity gives 0, so the
    // line is skipped.
    if (total.isEmpty() || listo.isEmpty()) return 0;
    return gUtil().TextoAMoneda(total) - gUtil().TextoAMoneda(listo);
}

void TicketComandera::EnviaTicket() {
    EnviaEncabezado();
    EnviaItems();
    EnviaPie();
}

void TicketComandera::EnviaEncabezado() {
    if (EsSi(registro_.ImprimeTitulo)) {
        Fila([&] {
            const QString titulo = registro_.Titulo.trimmed();
            // Double width and centred. A blank title falls back to the configured company NOMBRE.
            return Modo(32, 1) + Linea(titulo.isEmpty() ? Cfg(QStringLiteral("NOMBRE")) : titulo);
        });
    }
    if (EsSi(registro_.ImprimeSubtitulo)) {
        Fila([&] {
            QString domicilio = registro_.Subtitulo.trimmed();
            if (domicilio.isEmpty())
                domicilio = Cfg(QStringLiteral("CALLE")) + QLatin1Char(' ') + Cfg(QStringLiteral("NUMERO")) +
                            QStringLiteral(" - ") + Cfg(QStringLiteral("LOCALIDAD"));
            return Modo(0, 1) + Linea(domicilio);
        });
    }
    // A right-justified blank row. The justification is not reset, so it also applies to the date
    // and table rows that follow.
    Fila([] { return Modo(0, 2) + Linea(QString()); });
    Fila([] {
        const QDateTime ahora = Now();
        return Linea(FormateaFecha(ahora, FormatoFecha()) + QLatin1Char(' ') +
                     FormateaFecha(ahora, FormatoHora()));
    });
    Fila([&] {
        const QString mozo = conexion_.ObtieneDescripcion(
            QStringLiteral("V_TA_VENDEDORES"), Cabecera(QStringLiteral("IdVendedor")).trimmed(),
            QStringLiteral("NOMBRE"), QStringLiteral("IdVendedor"), 8, QString(), true, false);
        return Linea(QStringLiteral("MESA:") + Cabecera(QStringLiteral("Transporte")).trimmed() +
                     QStringLiteral("  Mozo:") + gUtil().RecortaTexto(mozo, kAnchoMozo).trimmed());
    });
    if (EsSi(registro_.ImprimeComprobante))
        Fila([&] { return Modo(0, 2) + Linea(tc_ + QLatin1Char(' ') + id_); });
    if (EsSi(registro_.ImprimeNombre)) {
        Fila([&] {
            // The customer's name left-justified, then two blank lines.
            return Modo(0, 0) + Linea(Cabecera(QStringLiteral("Nombre")).trimmed()) + Linea(QString()) +
                   Linea(QString());
        });
    }
}

void TicketComandera::EnviaItems() {
    for (;;) {
        // Starts true, so a step that leaves before EOF is read ends the loop.
        bool fin = true;
        paso_.Step([&] {
            if (!lineas_) throw ObjectNotSetError(kRutina);
            fin = lineas_->EOF_();
        });
        if (fin || paso_.Left()) return;
        // A skipped line yields an empty string, and that empty string is still sent.
        Fila([&] { return Item(); });
        paso_.Step([&] { lineas_->MoveNext(); });
    }
}

// The item of the current line, or nothing when a preparation ticket skips it.
QString TicketComandera::Item() const {
    const QString descripcion = Detalle(QStringLiteral("DESCRIPCION"));
    const double precio = gUtil().TextoAMoneda(Detalle(QStringLiteral("IMPORTE")));
    double cantidad = gUtil().TextoAMoneda(Detalle(QStringLiteral("CANTIDAD")));
    const QString talle = Detalle(QStringLiteral("talledefault"));
    // Weighable articles print and price the quantity of the line like any other.
    Detalle(QStringLiteral("Pesable"));
    if (cocina_) {
        cantidad = Pendiente(QStringLiteral("CANTIDAD"), QStringLiteral("Cantidadpreparada"));
        // Kitchen: a line prints only if talledefault contains C and something is still
        // unprepared. Example: 3 ordered and 3 prepared gives 0, so the line is skipped.
        if (cantidad == 0 || !talle.contains(QLatin1Char('C'), Qt::CaseInsensitive)) return QString();
    }
    if (barra_) {
        // Bar: the pending quantity is CANTIDAD less CANTIDADAFACTURAR, and talledefault must
        // contain B. If both flags are set, this quantity replaces the kitchen one and both
        // letters are needed.
        cantidad = Pendiente(QStringLiteral("CANTIDAD"), QStringLiteral("CANTIDADAFACTURAR"));
        if (cantidad == 0 || !talle.contains(QLatin1Char('B'), Qt::CaseInsensitive)) return QString();
    }
    double importe = ImporteLinea(precio, cantidad);
    double ancho = kAnchoLineaImporte;
    // A non-empty `modo` also marks the two-line layout chosen in the printer record.
    const QString modo = EsSi(registro_.DetalleEnDosLineas) ? Modo(0, 0) : QString();
    if (preparacion_) return modo + Descripcion(cantidad, descripcion);
    // Example: quantity 2 and price 1.5 give "[2.00 X $ 1.50]".
    const QString precioCantidad = QLatin1Char('[') + FormateaNumero(cantidad, QStringLiteral("###0.00")) +
                                   QStringLiteral(" X $ ") +
                                   FormateaNumero(precio, QStringLiteral("#####0.00")) + QLatin1Char(']');
    if (!modo.isEmpty()) {
        QString texto = descripcion;
        // Two lines: the bracket, then the description with the amount aligned in its column.
        return modo + Linea(precioCantidad) + Linea(FormateaLineaImporte(texto, importe, ancho));
    }
    QString texto = precioCantidad + QLatin1Char(' ') + descripcion;
    // One line: the bracket and the description share the 24-character text column, so a long
    // description is cut.
    return Linea(FormateaLineaImporte(texto, importe, ancho));
}

// The quantity and up to three lines of 27 characters of the description.
QString TicketComandera::Descripcion(double cantidad, const QString& descripcion) const {
    QString filas = Linea(FormateaNumero(cantidad, QStringLiteral("###0.00")) + QStringLiteral("  ") +
                          descripcion.left(kAnchoDescripcion));
    // Example: a 60-character description prints characters 0–26, then 27–53, then 54–59, each
    // continuation indented six spaces. Anything past 81 characters is dropped.
    for (int desde = kAnchoDescripcion; desde < 3 * kAnchoDescripcion && descripcion.size() > desde;
         desde += kAnchoDescripcion)
        filas += Linea(QString(6, QLatin1Char(' ')) + descripcion.mid(desde, kAnchoDescripcion));
    return filas;
}

void TicketComandera::EnviaPie() {
    Fila([] { return Linea(QString()) + Linea(QString()); });
    Fila([&] {
        // Preparation tickets print a blank double-width row where the total would be.
        if (preparacion_) return Modo(32, 2) + Linea(QString());
        const double total = gUtil().TextoAMoneda(Cabecera(QStringLiteral("Importe")));
        // As on the item lines, a total wider than its column is printed whole, never cut.
        const QString importe = FormateaNumero(total, QStringLiteral("#######0.00"));
        // Example: a total of 1234.5 gives "1234.50", which is padded to 9 characters by
        // AjustaAncho.
        return Modo(32, 2) + Linea(QStringLiteral("TOTAL $") +
                                   (importe.size() > 9 ? importe : gUtil().AjustaAncho(importe, 9)));
    });
    Fila([] { return Linea(QString()); });
    if (cocina_) Fila([] { return Linea(QStringLiteral("** COCINA **")); });
    if (barra_) Fila([] { return Linea(QStringLiteral("** BARRA **")); });
    Fila([] { return Linea(QString()) + Linea(QString()); });
    if (EsSi(registro_.ImprimePie) && !preparacion_)
        Fila([&] { return Modo(0, 1) + Linea(registro_.Pie.trimmed()); });
    Fila([] { return Linea(QString()) + Linea(QString()) + Linea(QString()); });
    // The paper cut is always the last row, after the blank feed lines.
    Fila([] { return Corte(); });
}

}  // namespace

QString& CarpetaComanderas() {
    // A single folder for the whole program. When it is empty, Imprime looks in the program
    // folder.
    static QString carpeta;
    return carpeta;
}

QString FormateaLineaImporte(QString& Texto, double& Importe, double& Ancho) {
    // Ancho 33 gives a 24-character text column. An Ancho under 9 gives 0, which leaves only "$ "
    // and the amount.
    const int largo = std::max(0, EnteroPar<int>(Ancho - 9));
    // The text fills its column so that every amount starts in the same place;
    // an amount wider than its column is printed whole, never cut.
    const QString importe = FormateaNumero(Importe, QStringLiteral("###0.00"));
    return gUtil().RecortaTexto(Texto, largo).leftJustified(largo, QLatin1Char(' ')) + QStringLiteral("$ ") +
           (importe.size() > 7 ? importe : gUtil().AjustaAncho(importe, 7));
}

void ImprimeEnComandera(QString& TC, QString& IdComprobante, QString& DestinoComandera, bool& Cocina,
                        bool& Barra) {
    // Uses the global connection. The ticket object lives only for this call.
    TicketComandera(gConexion(), TC, IdComprobante, Cocina, Barra).Imprime(DestinoComandera);
}

}  // namespace qz
