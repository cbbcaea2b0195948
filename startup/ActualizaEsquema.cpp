#include "startup/ActualizaEsquema.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/data/Clock.h"
#include "platform/data/SqlDialect.h"
#include "platform/data/SqlSchemaStatement.h"
#include "platform/data/VbError.h"
#include "platform/services/ErrorAnswer.h"
#include "schema/SchemaScripts.h"
#include "startup/EsquemaAlmacen.h"

namespace qz {
namespace {

const QString kRutinaActualiza = QStringLiteral("ActualizaEsquema");
const QString kScriptServidor = QStringLiteral("schema/servidor/actualiza_esquema.sql");

using sql::SchemaStatement;
using Kind = SchemaStatement::Kind;

std::vector<SchemaStatement> SentenciasDelEsquema() {
    std::vector<SchemaStatement> out;
    for (const QString& script : schema::Scripts(QStringLiteral("business")))
        for (const QString& sentencia : sql::SplitBatch(script))
            out.push_back(sql::ReadSchemaStatement(sentencia));
    return out;
}

void AgregaLasQueFaltan(ado::Connection& conn, const QString& tabla, const QStringList& columnas) {
    for (const QString& definicion : columnas)
        if (!ExisteColumna(conn, tabla, sql::ColumnNameOf(definicion)))
            AgregaColumna(conn, tabla, definicion);
}

// Views and triggers hold no rows: dropped before the steps (a view may read a
// column a step drops) and made again as the scripts write them.
void QuitaVistas(ado::Connection& conn, const std::vector<SchemaStatement>& sentencias) {
    for (const SchemaStatement& s : sentencias) {
        if (s.kind == Kind::View || s.kind == Kind::DropView)
            QuitaObjeto(conn, QStringLiteral("view"), s.name);
        if (s.kind == Kind::Trigger) QuitaObjeto(conn, QStringLiteral("trigger"), s.name);
    }
}

// The file given what the schema scripts make and it lacks: tables (with
// their script's columns), columns, indexes, and the views. What the file has
// of its own (user-defined columns, other tables) stays.
void PonAlDiaConLosScripts(ado::Connection& conn, const std::vector<SchemaStatement>& sentencias) {
    for (const SchemaStatement& s : sentencias) {
        switch (s.kind) {
            case Kind::Table:
                if (ExisteObjeto(conn, QStringLiteral("table"), s.name))
                    AgregaLasQueFaltan(conn, s.name, s.columns);
                else
                    conn.Execute(s.text);
                break;
            case Kind::Columns:
                AgregaLasQueFaltan(conn, s.name, s.columns);
                break;
            case Kind::Index:
                if (!ExisteObjeto(conn, QStringLiteral("index"), s.name)) conn.Execute(s.text);
                break;
            case Kind::View:
            case Kind::Trigger:
                conn.Execute(s.text);
                break;
            case Kind::DropView:  // a script that makes an earlier script's view anew
                QuitaObjeto(conn, QStringLiteral("view"), s.name);
                break;
            case Kind::Other:  // no rows: the scripts make none, and the demo's never go in
                break;
        }
    }
}

// A file of the round that kept the work order's equipment on its daily
// entries too: the equipment's task list, which joins both, names the column
// bare. Its values are the order's, which keeps them.
void QuitaEquipoDeLosDiarios(ado::Connection& conn) {
    const QString tabla = QStringLiteral("V_MV_DIARIOS");
    if (ExisteObjeto(conn, QStringLiteral("table"), tabla) &&
        ExisteColumna(conn, tabla, QStringLiteral("CODIGOMANT")))
        QuitaColumna(conn, tabla, QStringLiteral("CODIGOMANT"));
}

void RechazaPosterior(ado::Connection& conn, int version) {
    if (version <= kVersionEsquema) return;
    // Its close would write the later program's log into the file: it stays
    // for that program, as its own close or its next start would find it.
    conn.KeepLogOnClose();
    throw VbError(kErrStatementRefused,
                  QStringLiteral("La base de datos \"%1\" es de la versión %2 del esquema y este programa "
                                 "llega hasta la versión %3: ábrala con la versión del programa que la "
                                 "actualizó, o una más nueva. No se cambió nada en ella.")
                      .arg(conn.DefaultDatabase())
                      .arg(version)
                      .arg(kVersionEsquema),
                  kRutinaActualiza);
}

[[noreturn]] void FallaElPaso(int numero, const QString& descripcion, const QString& copia) {
    const VbError e = AsVbError(std::current_exception());
    throw VbError(e.Number,
                  QStringLiteral("Falló el paso %1 de la actualización de la base de datos (%2): %3 "
                                 "La base de datos quedó como estaba. Una copia de ella como estaba antes "
                                 "de actualizarla está en \"%4\".")
                      .arg(numero)
                      .arg(descripcion, e.Description.trimmed(), copia),
                  kRutinaActualiza, e.NativeError);
}

// What failed, why, and what was left as it was.
[[noreturn]] void NoSeActualiza(const QString& queFallo, const QString& comoQuedo) {
    const VbError e = AsVbError(std::current_exception());
    throw VbError(e.Number,
                  QStringLiteral("%1: %2 %3 Resuelto eso, vuelva a abrir el programa.")
                      .arg(queFallo, e.Description.trimmed(), comoQuedo),
                  kRutinaActualiza, e.NativeError);
}

QString DeLaVersion(ado::Connection& conn, int version) {
    return QStringLiteral(
               "\"%1\" que se hace antes de actualizarla de la versión %2 a la versión %3 del esquema")
        .arg(conn.DefaultDatabase())
        .arg(version)
        .arg(kVersionEsquema);
}

// Beside the file: its name, the version it is of and the time; the n-th
// name (from 2 on) is for a copy whose first name another file takes.
QString NombreDeLaCopia(const QString& archivo, int version, int n) {
    const QFileInfo info(archivo);
    const QString base =
        info.absolutePath() + QLatin1Char('/') + info.completeBaseName() +
        QStringLiteral(".copia-v%1-%2").arg(version).arg(Now().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    return n == 1 ? base + QStringLiteral(".db") : base + QStringLiteral("-%1.db").arg(n);
}

// Where the copy is written until it is whole: a name no one takes for a copy.
QString CopiaSinTerminar(const QString& archivo) {
    return QFileInfo(archivo).absoluteFilePath() + QStringLiteral(".copia-sin-terminar");
}

// The copies of that version of the file beside it, the newest first; those
// whose name carries a time later than now (made under a clock that was
// ahead) after the others, so that they do not hide the copy made last.
QStringList CopiasDeLaVersion(const QString& archivo, int version) {
    const QFileInfo info(archivo);
    const QRegularExpression nombre(QStringLiteral("^%1\\.copia-v%2-(\\d{8}-\\d{6})(?:-(\\d+))?\\.db$")
                                        .arg(QRegularExpression::escape(info.completeBaseName()))
                                        .arg(version));
    const QString ahora = Now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    struct Copia {
        bool posterior;
        QString hora;
        int n;
        QString ruta;
    };
    std::vector<Copia> copias;
    for (const QFileInfo& f : QDir(info.absolutePath()).entryInfoList(QDir::Files | QDir::NoSymLinks)) {
        const QRegularExpressionMatch m = nombre.match(f.fileName());
        if (!m.hasMatch()) continue;
        copias.push_back({m.captured(1) > ahora, m.captured(1),
                          m.captured(2).isEmpty() ? 1 : m.captured(2).toInt(), f.absoluteFilePath()});
    }
    std::sort(copias.begin(), copias.end(), [](const Copia& a, const Copia& b) {
        if (a.posterior != b.posterior) return !a.posterior;
        return std::tie(a.hora, a.n) > std::tie(b.hora, b.n);
    });
    QStringList rutas;
    for (const Copia& c : copias) rutas << c.ruta;
    return rutas;
}

// The file as it is, saves still in its log included, copied before the
// upgrade's first write and under its write lock (no other station's save
// falls between). A file not changed since one of its copies is not copied
// again: that copy holds it. Without a copy there is no upgrade.
QString CopiaAntesDeActualizar(ado::Connection& conn, int version) {
    const QString archivo = conn.SqliteFile();
    try {
        for (const QString& copia : CopiasDeLaVersion(archivo, version))
            if (conn.SqliteCopyHolds(copia)) return copia;
        return conn.CopySqliteFileTo(CopiaSinTerminar(archivo),
                                     [&](int n) { return NombreDeLaCopia(archivo, version, n); });
    } catch (...) {
        NoSeActualiza(
            QStringLiteral("No se pudo hacer la copia de la base de datos ") + DeLaVersion(conn, version),
            QStringLiteral("No se actualizó: la base de datos quedó como estaba."));
    }
}

// A file that cannot be written is found out before it is copied: the write
// lock, or the version it has written again in the upgrade's transaction, is refused.
void PruebaEscritura(ado::Connection& conn, int version, const std::function<void()>& escribe) {
    try {
        escribe();
    } catch (...) {
        NoSeActualiza(
            QStringLiteral("La base de datos \"%1\" es de la versión %2 del esquema y este programa "
                           "la actualiza a la versión %3 antes de usarla, pero no se puede escribir en ella")
                .arg(conn.DefaultDatabase())
                .arg(version)
                .arg(kVersionEsquema),
            QStringLiteral("No se hizo ninguna copia ni se actualizó: la base de datos quedó como estaba."));
    }
}

}  // namespace

const std::vector<PasoActualizacion>& PasosActualizacion() {
    static const std::vector<PasoActualizacion> pasos{
        {1, QStringLiteral("los diarios (V_MV_DIARIOS) sin la columna del equipo (CODIGOMANT)"),
         QuitaEquipoDeLosDiarios},
    };
    return pasos;
}

QString ActualizaBaseEmbebida(ado::Connection& conn) {
    return ActualizaBaseEmbebida(conn, PasosActualizacion());
}

QString ActualizaBaseEmbebida(ado::Connection& conn, const std::vector<PasoActualizacion>& pasos) {
    // Read first without the write lock: a start on a file of this version
    // never waits for another station's save.
    const int leida = VersionDelArchivo(conn);
    RechazaPosterior(conn, leida);
    if (leida == kVersionEsquema) return {};
    const std::vector<SchemaStatement> sentencias = SentenciasDelEsquema();
    const QString alDia = QStringLiteral("las tablas, columnas, índices y vistas de la versión %1");
    std::optional<ado::TransactionGuard> tx;
    PruebaEscritura(conn, leida, [&] { tx.emplace(conn); });  // takes the write lock
    // Read again under the lock: another station may have upgraded it meanwhile.
    const int version = VersionDelArchivo(conn);
    RechazaPosterior(conn, version);
    if (version == kVersionEsquema) return {};
    PruebaEscritura(conn, version, [&] { GrabaVersionDelArchivo(conn, version); });
    const QString copia = CopiaAntesDeActualizar(conn, version);
    try {
        QuitaVistas(conn, sentencias);
    } catch (...) {
        FallaElPaso(version + 1, alDia.arg(kVersionEsquema), copia);
    }
    for (const PasoActualizacion& paso : pasos) {
        if (paso.version <= version) continue;
        try {
            paso.aplica(conn);
        } catch (...) {
            FallaElPaso(paso.version, paso.descripcion, copia);
        }
    }
    try {
        PonAlDiaConLosScripts(conn, sentencias);
    } catch (...) {
        FallaElPaso(kVersionEsquema, alDia.arg(kVersionEsquema), copia);
    }
    GrabaVersionDelArchivo(conn, kVersionEsquema);
    tx->Commit();
    return copia;
}

QString RevisaVersionServidor(ado::Connection& conn) {
    const int version = VersionDelServidor(conn);
    if (version == kVersionEsquema) return {};
    if (version > kVersionEsquema)
        return QStringLiteral(
                   "La base de datos \"%1\" es de la versión %2 del esquema y este programa llega "
                   "hasta la versión %3: use la versión del programa que corresponde a la base.")
            .arg(conn.DefaultDatabase())
            .arg(version)
            .arg(kVersionEsquema);
    return QStringLiteral(
               "La base de datos \"%1\" es de la versión %2 del esquema y este programa usa la "
               "versión %3: el administrador de la base debe correr en el servidor el script %4 "
               "que acompaña al programa.")
        .arg(conn.DefaultDatabase())
        .arg(version)
        .arg(kVersionEsquema)
        .arg(kScriptServidor);
}

}  // namespace qz
