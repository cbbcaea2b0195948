// Two stations on one embedded file, each a process of its own: the daily
// entry saving while the equipment master saves the same equipment, and while
// documents take their numbers from one book. Nothing reported saved is
// missing, no number is repeated or skipped, and the only boxes are the lock
// time-out (answered "Reintentar", after which the save goes through) and a
// row changed by another user (after which the master reloads and saves again).
#include <QToolButton>
#include <algorithm>
#include <cstdio>

#include "EquiposFixture.h"
#include "common/DosEstaciones.h"
#include "common/EntradaDiarioPrueba.h"
#include "documents/ast.h"
#include "platform/data/Ado.h"
#include "platform/services/ClsConexion.h"

namespace qz::test {
namespace {

constexpr int kEntradas = 40;

QVariant Uno(const QString& sql) {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(sql, rs);
    return rs->EOF_() ? QVariant() : rs->Fields(0).Value();
}

// Every entry proposes the same number, as forms opened together do; the save
// takes the next free one when another station got there first. The hours
// rise with each entry.
void GrabaEntradas() {
    for (int i = 1; i <= kEntradas; ++i) {
        EstadoDiarios estado;
        ado::RecordsetPtr rs;
        GrabaDiarios(estado, rs, EntradaDePrueba(QStringLiteral("9501"), QString::number(1000 + i)),
                     [](const CajaDiario&) {});
    }
}

bool SoloEsperas(const QStringList& cajas) {
    return std::all_of(cajas.begin(), cajas.end(), EsEsperaAgotada);
}

class DosEstacionesTest : public EquiposTest {
protected:
    int Entradas() { return Uno(QStringLiteral("SELECT COUNT(*) FROM V_MV_DIARIOS")).toInt(); }
    int EntradasDistintas() {
        return Uno(QStringLiteral("SELECT COUNT(DISTINCT IDDiario) FROM V_MV_DIARIOS")).toInt();
    }
    // Runs both stations on this test's file (the parent's connection stays idle).
    std::array<InformeEstacion, 2> Corre() {
        const auto informes = CorreDosEstaciones(db.folder.File(QStringLiteral("TEST.db")));
        for (int i = 0; i < 2; ++i) {
            const InformeEstacion& informe = informes[static_cast<size_t>(i)];
            const auto esperas = std::count_if(informe.cajas.begin(), informe.cajas.end(), EsEsperaAgotada);
            const auto cambiadas = std::count_if(informe.cajas.begin(), informe.cajas.end(), EsFilaCambiada);
            std::printf("puesto %d: %lld cajas (%lld esperas agotadas, %lld filas cambiadas)\n", i + 1,
                        static_cast<long long>(informe.cajas.size()), static_cast<long long>(esperas),
                        static_cast<long long>(cambiadas));
        }
        return informes;
    }
};

class DosEstacionesEquipo : public DosEstacionesTest {
protected:
    // The equipment master: CMP-001 loaded, its model changed, GRABAR; a row
    // changed meanwhile is reloaded and saved again.
    void GrabaEquipos() {
        Carga();
        for (int i = 1; i <= kEntradas; ++i) {
            for (int vez = 0; vez < 20; ++vez) {
                Llama(QStringLiteral("CMP-001"));
                Campo("Modelo").SetText(QStringLiteral("M-%1").arg(i));
                QTest::mouseClick(forma->UtilVek1->Boton(QStringLiteral("GRABAR")), Qt::LeftButton);
                const QStringList cajas = CajasNuevas();
                if (std::none_of(cajas.begin(), cajas.end(), EsFilaCambiada)) break;
                Informa(QStringLiteral("cambiada en %1").arg(i));
            }
        }
    }
};

TEST_F(DosEstacionesEquipo, CuarentaEntradasContraCuarentaGrabacionesDelEquipo) {
    if (EsEstacion())
        Estacion([this](int numero) {
            if (numero == 1)
                GrabaEntradas();
            else
                GrabaEquipos();
        });
    const int antes = Entradas();
    const auto informes = Corre();
    for (const InformeEstacion& informe : informes) {
        EXPECT_TRUE(informe.termino);
        EXPECT_FALSE(informe.lineas.join(QLatin1Char('\n')).contains(QStringLiteral("falló")))
            << informe.lineas.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_TRUE(SoloEsperas(informes[0].cajas)) << informes[0].cajas.join(QLatin1Char('\n')).toStdString();
    for (const QString& caja : informes[1].cajas)
        EXPECT_TRUE(EsEsperaAgotada(caja) || EsFilaCambiada(caja)) << caja.toStdString();
    EXPECT_EQ(Entradas(), antes + kEntradas);
    EXPECT_EQ(EntradasDistintas(), Entradas());
    EXPECT_EQ(
        Uno(QStringLiteral("SELECT Modelo FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-001'")).toString(),
        QStringLiteral("M-%1").arg(kEntradas));
    EXPECT_EQ(
        Uno(QStringLiteral("SELECT HsActuales FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-001'")).toInt(),
        1000 + kEntradas);
}

constexpr int kNumeros = 100;

// A document's save takes its number: proposed and recorded in one transaction.
QString TomaNumero() {
    ado::TransactionGuard tx(*gConexion().Conexion());
    QString tc = QStringLiteral("ZZ"), sucursal, numero = QStringLiteral("00000000"),
            letra = QStringLiteral("A"), auxiliar, unegocio;
    bool permite = false, verificar = false;
    ast::Obtener_Nro_Comprobante(tc, sucursal, numero, letra, permite, verificar, auxiliar, unegocio);
    // The book records the next number: the one taken plus one.
    const QString tomado = numero;
    QString siguiente = QStringLiteral("%1").arg(numero.toInt() + 1, 8, 10, QLatin1Char('0'));
    QString sistema = QStringLiteral("STOCK"), sentencia;
    bool solo = false, forzar = false, omitir = false;
    ast::ActualizaNumeracionComprobante(tc, sistema, sucursal, siguiente, letra, solo, sentencia, forzar,
                                        omitir);
    tx.Commit();
    return tomado;
}

using DosEstacionesNumeracion = DosEstacionesTest;

TEST_F(DosEstacionesNumeracion, CuarentaEntradasContraCienNumeros) {
    if (EsEstacion())
        Estacion([](int numero) {
            if (numero == 1) {
                GrabaEntradas();
                return;
            }
            for (int i = 0; i < kNumeros; ++i) Informa(TomaNumero());
        });
    gConexion().EjecutarSQL(
        QStringLiteral("INSERT INTO V_TA_CPTE "
                       "(CODIGO,TALONARIO,UNEGOCIO,LETRAS,MODIFICANUMERACION,A_SUC_DEFAULT,A_NRO_DESDE,"
                       "A_NRO_HASTA,A_ULTIMO_NRO) VALUES ('ZZ',1,'','A',0,1,1,99999998,7)"));
    const int antes = Entradas();
    const auto informes = Corre();
    for (const InformeEstacion& informe : informes) {
        EXPECT_TRUE(informe.termino);
        EXPECT_TRUE(SoloEsperas(informe.cajas)) << informe.cajas.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(Entradas(), antes + kEntradas);
    EXPECT_EQ(EntradasDistintas(), Entradas());
    QStringList esperados;
    for (int n = 7; n < 7 + kNumeros; ++n) esperados << QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
    EXPECT_EQ(informes[1].lineas, esperados);
    EXPECT_EQ(Uno(QStringLiteral("SELECT A_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'ZZ'")).toInt(),
              7 + kNumeros);
}

}  // namespace
}  // namespace qz::test
