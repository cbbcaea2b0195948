// Typed field assignment, lookups, the working date, the wait, and the list,
// grid and file tests of the shared helpers.
#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/LiteralesSQL.h"
#include "platform/services/TablasAlmacen.h"
#include "startup/AjustesGlobales.h"
#include "startup/Configuracion.h"
#include "startup/Formatos.h"

namespace qz {

std::vector<NombreValor> gListaNombres;

namespace {

// Reads the server's date through FechaServidor inside PasaPorAlto and accepts either a QDateTime
// or a text that LeeFecha can parse. Anything else leaves the result invalid, which FechaOperativa
// takes as the cue to fall back. For example, 10:15:42.731 is kept as 10:15:42.
QDateTime FechaDelServidor(ClsConexion& cn) {
    QDateTime fecha;
    PasaPorAlto([&] {
        const QVariant v = FechaServidor(cn);
        if (!v.isValid()) return;
        const QDateTime leida = v.typeId() == QMetaType::QDateTime ? v.toDateTime() : LeeFecha(v.toString());
        // Whole seconds: the program's date texts carry no fractions.
        if (leida.isValid())
            fecha = QDateTime(leida.date(),
                              QTime(leida.time().hour(), leida.time().minute(), leida.time().second()));
    });
    return fecha;
}

}  // namespace

// campo is changed in place: "[Precio]" becomes "Precio" for the caller too. The branch is chosen
// by the connection's type tests in a fixed order: text, number, boolean, money, date, then
// anything else.
void AsignaValorCampo(ado::Recordset& rs, QString& campo, const QString& valor) {
    campo.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    ado::Field f = rs.Fields(campo);
    const int tipo = f.Type();
    ClsConexion& cn = gConexion();
    if (cn.EsTexto(tipo)) {
        const long ancho = f.DefinedSize();
        // A column wider than 29 gets the value trimmed; a width of 29 or less goes through
        // CodigoAlmacenado with that width (a width of 10 gives CodigoAlmacenado(valor, 10)). Text
        // that is blank after trimming is stored as Null.
        const QString texto = ancho > 29 ? valor.trimmed() : CodigoAlmacenado(valor, static_cast<int>(ancho));
        f = texto.trimmed().isEmpty() ? QVariant() : QVariant(texto);
    } else if (cn.EsNumerico(tipo)) {
        // A blank number box stores Null, never 0: the two mean different things.
        f = valor.trimmed().isEmpty() ? QVariant() : QVariant(NumeroSQL(valor));
    } else if (cn.EsBooleano(tipo)) {
        // The boolean branch takes whatever ValorLogico returns; no blank test turns it into Null
        // here.
        f = ValorLogico(valor, true);
    } else if (cn.EsMoneda(tipo)) {
        // Money text goes through TextoAMoneda and then NumeroSQL; a blank box stores Null, as
        // numbers do.
        f = valor.trimmed().isEmpty() ? QVariant() : QVariant(NumeroSQL(gUtil().TextoAMoneda(valor)));
    } else if (cn.EsFecha(tipo)) {
        // A text that LeeFecha cannot parse stores Null rather than a wrong date.
        const QDateTime fecha = LeeFecha(valor);
        f = fecha.isValid() ? QVariant(fecha) : QVariant();
    } else {
        // Any other column type takes the text exactly as given.
        f = valor;
    }
}

QString CodigoEstadoFinal() {
    return gConexion().ObtieneDescripcion(QStringLiteral("v_ta_status"), QStringLiteral("F"),
                                          QStringLiteral("codigoestado"), QStringLiteral("tipo"), 8,
                                          QString(), true, false);
}

// Three sources are tried in order: the server's date, then FECHAOPERHASTA only while
// gUtilizarFechaDia is set, then Now(). With the server unreachable and gUtilizarFechaDia false,
// the result is Now().
QDateTime FechaOperativa(ClsConexion& cn) {
    const QDateTime servidor = FechaDelServidor(cn);
    if (servidor.isValid()) return servidor;
    QDateTime configurada;
    if (gUtilizarFechaDia)
        PasaPorAlto([&] { configurada = LeeFecha(Cfg(cn, QStringLiteral("FECHAOPERHASTA"))); });
    return configurada.isValid() ? configurada : Now();
}

// The same as above, on the program's main connection.
QDateTime FechaOperativa() {
    return FechaOperativa(gConexion());
}

// The do-while runs events at least once, even for 0 or a negative wait. The elapsed check before
// sleeping skips a needless last millisecond.
void Espera(int milisegundos) {
    // Elapsed time comes from a monotonic timer: the wall clock may jump or be
    // held still by a test, and the wait must still end.
    QElapsedTimer reloj;
    reloj.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (reloj.elapsed() < milisegundos) QThread::msleep(1);
    } while (reloj.elapsed() < milisegundos);
}

// All fields are UTC. Qt numbers the days Monday=1 to Sunday=7, and % 7 turns Sunday into 0 while
// the other days keep their numbers.
void LeeHoraSistema(HoraSistema& hora) {
    const QDateTime utc = Now().toUTC();
    hora.wYear = static_cast<short>(utc.date().year());
    hora.wMonth = static_cast<short>(utc.date().month());
    hora.wDayOfWeek = static_cast<short>(utc.date().dayOfWeek() % 7);
    hora.wDay = static_cast<short>(utc.date().day());
    hora.wHour = static_cast<short>(utc.time().hour());
    hora.wMinute = static_cast<short>(utc.time().minute());
    hora.wSecond = static_cast<short>(utc.time().second());
    hora.wMilliseconds = static_cast<short>(utc.time().msec());
}

// Only the part ExtraeToken takes from each Nombre is compared, trimmed and ignoring case. The
// first match wins; -1 means no match.
int IndiceNombre(const QString& nombre) {
    const QString buscado = nombre.trimmed();
    for (size_t i = 0; i < gListaNombres.size(); ++i) {
        const QString n =
            gUtil().ExtraeToken(gListaNombres[i].Nombre, QString(QChar(255)), QString(QChar(0))).trimmed();
        if (n.compare(buscado, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    }
    return -1;
}

// A row outside the model throws VbError 381 before any cell changes. A primeraColumna at or past
// the column count clears nothing.
void LimpiaFilaGrilla(QAbstractItemModel& grilla, int fila, int primeraColumna) {
    if (fila < 0 || fila >= grilla.rowCount())
        throw VbError(381, QStringLiteral("Valor de fila o columna no válido"),
                      QStringLiteral("LimpiaFilaGrilla"));
    for (int c = primeraColumna; c < grilla.columnCount(); ++c)
        grilla.setData(grilla.index(fila, c), QString(), Qt::EditRole);
}

QString LimpiaTexto(const QString& texto) {
    return gUtil()
        .QuitaCaracteres(texto, QString(QChar(0)), QString(QChar(255)), QStringLiteral("\n"))
        .trimmed();
}

// True only when the file can be opened for reading, so a file that exists but cannot be read
// gives false.
bool ExisteArchivo(const QString& ruta) {
    QFile archivo(ruta);
    const bool abierto = archivo.open(QIODevice::ReadOnly);
    archivo.close();
    return abierto;
}

// Returns a 1-based position. With headers "A", "B", "C", the text "b " gives 2 and "D" gives 4
// (columnas + 1).
int IndiceColumnaListView(const QString& encabezado, const QAbstractItemModel& lista) {
    const QString buscado = encabezado.trimmed();
    const int columnas = lista.columnCount();
    for (int i = 0; i < columnas; ++i) {
        const QString texto = lista.headerData(i, Qt::Horizontal, Qt::DisplayRole).toString().trimmed();
        if (texto.compare(buscado, Qt::CaseInsensitive) == 0) return i + 1;
    }
    return columnas + 1;
}

// Returns a 0-based index. A negative start throws VbError 9; a start at or past the end returns
// -1.
int BuscaEnArray(const QStringList& lista, const QString& texto, int inicio) {
    if (inicio < 0)
        throw VbError(9, QStringLiteral("El subíndice está fuera del intervalo"),
                      QStringLiteral("BuscaEnArray"));
    for (int i = inicio; i < lista.size(); ++i)
        if (lista[i].compare(texto, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

}  // namespace qz
