// Two stations on one embedded file, each a process of its own. The first
// shows an incident of CMP-001 in its window; meanwhile the second changes
// what that window showed (the scheduler records 500 hours on the equipment,
// or the stored incident is edited and saved in the second's own window);
// then the first saves. The newer values stay, the first gets one box (a row
// changed by another user) and stores nothing; the counters show again as
// stored, except those the user typed, which stay on screen. Nothing typed
// over them, the next save goes through. A typed value is compared with what
// the window read at every save: a second F2 gets the box again, and only the
// equipment called up again (Enter in its box shows its stored counters) lets
// the value typed then be stored.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include "PruebaNovedades.h"
#include "common/DosEstaciones.h"
#include "common/Teclado.h"
#include "maintenance/V_MA_MANT.h"

namespace qz::test {
namespace {

// Equipo: nothing typed over the counters; Tipeado: 77 typed over the running
// hours before the other station's change, kept on screen after the box.
enum class Cambio { Equipo, Tipeado, Novedad };

class DosEstacionesNovedad : public PruebaNovedades, public ::testing::WithParamInterface<Cambio> {
protected:
    // The stations take turns through marks beside the shared file.
    static QString Marca(const char* nombre) {
        return QDir(gConexion().CarpetaDatos).filePath(QString::fromLatin1(nombre));
    }
    static void Deja(const char* nombre) {
        QFile marca(Marca(nombre));
        if (marca.open(QIODevice::WriteOnly)) marca.close();
    }
    static bool Espera(const char* nombre) {
        const QDeadlineTimer limite(120000);
        while (!QFile::exists(Marca(nombre)) && !limite.hasExpired()) QThread::msleep(10);
        return QFile::exists(Marca(nombre));
    }
    QString Texto(const QString& sql) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(sql, rs);
        const QString v = rs->EOF_() ? QString() : gUtil().ValorATexto(rs->Fields(0).Value());
        gConexion().CerrarRecordset(rs);
        return v;
    }
    QString IdGuardada() { return Texto(QStringLiteral("SELECT MIN(ID) FROM MV_AGENDANOVEDADES")); }
    QString Equipo(const char* columna) {
        return Texto(QStringLiteral("SELECT %1 FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-001'")
                         .arg(QString::fromLatin1(columna)));
    }
    // F2 in the window, and the boxes it brought.
    QStringList Graba() {
        Campo("Detalle").SetFocus();
        Pulsa(Qt::Key_F2);
        return CajasNuevas();
    }

    // The first station: the window shown, then saved once the other has changed what it shows.
    void Primera() {
        if (GetParam() != Cambio::Novedad)
            f->CodigoMant = QStringLiteral("CMP-001");
        else
            f->Id = IdGuardada();
        Abre();
        Campo("Detalle").SetText(QStringLiteral("Escrita en el puesto 1"));
        if (GetParam() == Cambio::Tipeado) {
            Campo("HsActuales").SetFocus();
            Escribe(QStringLiteral("77"));
        }
        Deja("mostrada");
        if (!Espera("cambiada")) return Informa(QStringLiteral("falló: la otra no cambió nada"));
        Informa(QStringLiteral("cajas: %1").arg(Graba().size()));
        Informa(QStringLiteral("tras el aviso: %1 novedades, %2 horas, caja %3, detalle '%4'")
                    .arg(Filas("SELECT COUNT(*) FROM MV_AGENDANOVEDADES"))
                    .arg(Equipo("HsActuales"), Campo("HsActuales").Text(), Campo("Detalle").Text()));
        if (GetParam() == Cambio::Novedad) return;
        if (GetParam() == Cambio::Tipeado) {
            Informa(QStringLiteral("cajas: %1").arg(Graba().size()));
            Informa(QStringLiteral("tras el segundo: %1 horas, caja %2")
                        .arg(Equipo("HsActuales"), Campo("HsActuales").Text()));
            Campo("CodigoMant").SetFocus();
            Pulsa(Qt::Key_Return);
            Informa(QStringLiteral("de nuevo: caja ") + Campo("HsActuales").Text());
        }
        // With a change typed over the counters now shown: saved, nothing else changed.
        Campo("HsActuales").SetFocus();
        Escribe(GetParam() == Cambio::Equipo ? QStringLiteral("600") : QStringLiteral("77"));
        Informa(QStringLiteral("cajas: %1").arg(Graba().size()));
    }

    // The second station: changes what the first shows.
    void Segunda() {
        if (!Espera("mostrada")) return Informa(QStringLiteral("falló: la otra no mostró nada"));
        if (GetParam() != Cambio::Novedad) {
            QString tipo = QStringLiteral("Service");
            ActualizaMantenimiento(QStringLiteral("CMP-001"), QStringLiteral("14/06/2024"), 500, false, tipo);
        } else {
            f->Id = IdGuardada();
            Abre();
            Campo("Detalle").SetText(QStringLiteral("Cambiada en el puesto 2"));
            Informa(QStringLiteral("cajas: %1").arg(Graba().size()));
        }
        Informa(QStringLiteral("proxima: ") + Equipo("FhProximoMantenimiento"));
        Deja("cambiada");
    }
};

TEST_P(DosEstacionesNovedad, LoQueOtroPuestoCambioMientrasTantoSeConserva) {
    if (EsEstacion())
        Estacion([this](int numero) {
            if (numero == 1)
                Primera();
            else
                Segunda();
        });
    const int novedades = Filas("SELECT COUNT(*) FROM MV_AGENDANOVEDADES");
    const QString id = IdGuardada();
    const auto informes = CorreDosEstaciones(db.folder.File(QStringLiteral("TEST.db")));
    const InformeEstacion& primera = informes[0];
    const InformeEstacion& segunda = informes[1];
    ASSERT_TRUE(primera.termino && segunda.termino);
    EXPECT_TRUE(segunda.cajas.isEmpty()) << segunda.cajas.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(primera.cajas.size(), GetParam() == Cambio::Tipeado ? 2 : 1)
        << primera.cajas.join(QLatin1Char('\n')).toStdString();
    for (const QString& caja : primera.cajas) EXPECT_TRUE(EsFilaCambiada(caja)) << caja.toStdString();
    ASSERT_GE(segunda.lineas.size(), 1);
    const QString proxima = segunda.lineas.last();
    if (GetParam() != Cambio::Novedad) {
        const bool tipeado = GetParam() == Cambio::Tipeado;
        QStringList lineas{"cajas: 1",
                           QStringLiteral("tras el aviso: %1 novedades, 500 horas, caja %2, detalle "
                                          "'Escrita en el puesto 1'")
                               .arg(novedades)
                               .arg(tipeado ? 77 : 500)};
        if (tipeado)
            lineas << "cajas: 1"
                   << "tras el segundo: 500 horas, caja 77"
                   << "de nuevo: caja 500";
        EXPECT_EQ(primera.lineas, lineas << "cajas: 0");
        EXPECT_EQ(Equipo("HsActuales"), tipeado ? "77" : "600");
        EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_AGENDANOVEDADES"), novedades + 1);
    } else {
        EXPECT_EQ(segunda.lineas.first(), "cajas: 0");
        EXPECT_EQ(primera.lineas,
                  QStringList(
                      {"cajas: 1", QStringLiteral("tras el aviso: %1 novedades, 180 horas, caja 180, detalle "
                                                  "'Escrita en el puesto 1'")
                                       .arg(novedades)}));
        EXPECT_EQ(Texto("SELECT DETALLE FROM MV_AGENDANOVEDADES WHERE ID = " + id),
                  "Cambiada en el puesto 2");
        EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_AGENDANOVEDADES"), novedades);
    }
    EXPECT_EQ(QStringLiteral("proxima: ") + Equipo("FhProximoMantenimiento"), proxima)
        << "the next visit the other station stored stays";
}

INSTANTIATE_TEST_SUITE_P(Cambios, DosEstacionesNovedad,
                         ::testing::Values(Cambio::Equipo, Cambio::Tipeado, Cambio::Novedad),
                         [](const auto& info) {
                             return info.param == Cambio::Equipo    ? "Equipo"
                                    : info.param == Cambio::Tipeado ? "Tipeado"
                                                                    : "Novedad";
                         });

}  // namespace
}  // namespace qz::test
