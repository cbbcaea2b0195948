// Two stations on one embedded file, each a process of its own: the daily
// entry saving while the equipment master saves the same equipment, and while
// documents take their numbers from one book. Nothing reported saved is
// missing, no number is repeated or skipped, and the only boxes are the lock
// time-out (answered "Reintentar", after which the save goes through) and a
// row changed by another user (after which the master reloads and saves again).
// Then the master holding an equipment while the other station's daily entry
// records new hours on it or stores a new photo of it, and its field designer holding a field's rule while
// the other station changes it: GRABAR puts nothing older back.
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <cstdio>

#include "EquiposFixture.h"
#include "common/DosEstaciones.h"
#include "common/EntradaDiarioPrueba.h"
#include "documents/ast.h"
#include "equipment/CamposUsuarioAlmacen.h"
#include "equipment/DisenoCampos.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/SSTab.h"
#include "platform/data/Ado.h"
#include "platform/services/ClsConexion.h"
#include "startup/Globales.h"
#include "worklog/frmMVDiarios.h"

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

// The columns the scheduler writes into CMP-001, as text.
QString HorasYFechas() {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(
        QStringLiteral("SELECT HsActuales, FhUltimoMantenimiento, FhProximoMantenimiento, "
                       "FhProximoMantenimiento2 FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-001'"),
        rs);
    QStringList valores;
    for (int i = 0; i < rs->FieldCount(); ++i) valores << rs->Fields(i).Text();
    return valores.join(QLatin1Char('|'));
}

// The daily entry form of the other station: task 0001 of the demo order of
// CMP-001 with 500 hours, saved; the scheduler records them on the equipment.
void GrabaDiarioDe500Horas() {
    gParametroAdicional = QStringLiteral("001000000001X000010001");
    frmMVDiarios& f = frmMVDiarios::Instancia();
    f.show();
    f.activateWindow();  // the start parameter is applied once the window is active
    if (!QTest::qWaitForWindowActive(&f)) return Informa(QStringLiteral("falló: diarios sin ventana"));
    CampoTexto& horas = f.Campo("Hs");
    horas.setFocus();
    horas.selectAll();
    QTest::keyClicks(&horas, QStringLiteral("500"));
    QTest::mouseClick(f.UtilVek1->Boton(QStringLiteral("GRABAR")), Qt::LeftButton);
}

class EquipoMostrado : public DosEstacionesTest {
protected:
    // CMP-001 on show, the other station's entry saved, then GRABAR: with
    // nothing changed, with a changed model, and once the equipment is called
    // up again. A line per GRABAR with the boxes it showed.
    void GrabaEquipoMostrado() {
        Carga();
        Llama(QStringLiteral("CMP-001"));
        Informa(QStringLiteral("mostradas ") + Campo("HsActuales").Text());
        Avisa(QStringLiteral("mostrado"));
        if (!EsperaAviso(QStringLiteral("diario"))) return Informa(QStringLiteral("falló: sin diario"));
        auto graba = [&](const char* cual) {
            CajasNuevas();
            QTest::mouseClick(forma->UtilVek1->Boton(QStringLiteral("GRABAR")), Qt::LeftButton);
            Informa(QString::fromLatin1(cual) + QLatin1Char(' ') + CajasNuevas().join(QLatin1Char('~')));
        };
        graba("igual");
        Campo("Modelo").SetText(QStringLiteral("GA 30 bis"));
        graba("cambiado");
        Llama(QStringLiteral("CMP-001"));
        Informa(QStringLiteral("de nuevo ") + Campo("HsActuales").Text());
        Campo("Modelo").SetText(QStringLiteral("GA 30 bis"));
        graba("llamado");
    }
};

TEST_F(EquipoMostrado, ElDiarioDeOtroPuestoNoSePisaAlGrabarElEquipo) {
    if (EsEstacion())
        Estacion([this](int numero) {
            if (numero == 2) return GrabaEquipoMostrado();
            if (!EsperaAviso(QStringLiteral("mostrado"))) return Informa(QStringLiteral("falló: sin equipo"));
            GrabaDiarioDe500Horas();
            Informa(HorasYFechas());
            Avisa(QStringLiteral("diario"));
        });
    gConexion().EjecutarSQL(
        QStringLiteral("UPDATE V_MA_MANTENIMIENTOS SET HsActuales = 400, FhProximoMantenimiento = "
                       "'07/01/2027' WHERE Codigo = 'CMP-001'"));
    const QString antes = HorasYFechas();
    const auto informes = Corre();
    ASSERT_TRUE(TerminaronSinFalla(informes));
    // The daily entry went in without a box and recorded the new hours.
    EXPECT_TRUE(informes[0].cajas.isEmpty()) << informes[0].cajas.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(informes[0].lineas.size(), 1);
    const QString nuevas = informes[0].lineas[0];
    EXPECT_TRUE(nuevas.startsWith(QStringLiteral("500|"))) << nuevas.toStdString();
    EXPECT_NE(nuevas, antes);
    // The master: one clear box for each GRABAR over the older hours, none once called up again.
    EsperaDosFilasCambiadas(informes[1].lineas, QStringLiteral("mostradas 400"),
                            QStringLiteral("de nuevo 500"), QStringLiteral("llamado "));
    EXPECT_EQ(HorasYFechas(), nuevas);
    EXPECT_EQ(
        Uno(QStringLiteral("SELECT Modelo FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-001'")).toString(),
        QStringLiteral("GA 30 bis"));
}

// The other station stores a new photo of CMP-001 (a picture of its own).
QByteArray GrabaOtraFoto() {
    QImage cuadro(6, 4, QImage::Format_RGB32);
    cuadro.fill(Qt::red);
    QByteArray datos;
    QBuffer buffer(&datos);
    buffer.open(QIODevice::WriteOnly);
    cuadro.save(&buffer, "PNG");
    gConexion().Conexion()->ExecuteParams(
        QStringLiteral("UPDATE V_MA_MANTENIMIENTOS SET Imagen = ? WHERE Codigo = 'CMP-001'"), {datos});
    return datos;
}

class FotoMostrada : public DosEstacionesTest {
protected:
    // CMP-001 on show, the other station's photo stored, then GRABAR: as
    // shown, with a new zone, and with it once the equipment is called up
    // again. A line per GRABAR with its boxes; the photo's size and the zone
    // as shown when called up.
    void GrabaEquipoMostrado() {
        Carga();
        Llama(QStringLiteral("CMP-001"));
        auto mostrado = [&](const char* cual) {
            Informa(QString::fromLatin1(cual) + QLatin1Char(' ') +
                    QString::number(forma->Picture1->Picture().Datos.size()) + QLatin1Char(' ') +
                    Campo("Zona").Text());
        };
        mostrado("mostrada");
        Avisa(QStringLiteral("mostrado"));
        if (!EsperaAviso(QStringLiteral("foto"))) return Informa(QStringLiteral("falló: sin foto"));
        auto graba = [&](const char* cual) {
            CajasNuevas();
            QTest::mouseClick(forma->UtilVek1->Boton(QStringLiteral("GRABAR")), Qt::LeftButton);
            Informa(QString::fromLatin1(cual) + QLatin1Char(' ') + CajasNuevas().join(QLatin1Char('~')));
        };
        graba("igual");
        Campo("Zona").SetText(QStringLiteral("Zona Norte"));
        graba("zona");
        Llama(QStringLiteral("CMP-001"));
        mostrado("de nuevo");
        Campo("Zona").SetText(QStringLiteral("Zona Norte"));
        graba("llamado");
    }
};

TEST_F(FotoMostrada, LaFotoDeOtroPuestoNoSePisaAlGrabarElEquipo) {
    if (EsEstacion())
        Estacion([this](int numero) {
            if (numero == 2) return GrabaEquipoMostrado();
            if (!EsperaAviso(QStringLiteral("mostrado"))) return Informa(QStringLiteral("falló: sin equipo"));
            Informa(QString::number(GrabaOtraFoto().size()));
            Avisa(QStringLiteral("foto"));
        });
    const auto informes = Corre();
    ASSERT_TRUE(TerminaronSinFalla(informes));
    ASSERT_EQ(informes[0].lineas.size(), 1);
    const QString nueva = informes[0].lineas[0];
    const QStringList lineas = informes[1].lineas;
    ASSERT_FALSE(lineas.isEmpty());
    // Shown again: the other station's photo, and the zone as it was (nothing written before).
    const QString zona = lineas[0].section(QLatin1Char(' '), 2);
    EXPECT_NE(lineas[0], QStringLiteral("mostrada %1 %2").arg(nueva, zona));
    EsperaDosFilasCambiadas(lineas, lineas[0], QStringLiteral("de nuevo %1 %2").arg(nueva, zona),
                            QStringLiteral("llamado "));
    EXPECT_EQ(Uno(QStringLiteral("SELECT LENGTH(Imagen) FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-001'"))
                  .toString(),
              nueva);
    EXPECT_EQ(Uno(QStringLiteral("SELECT Zona FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-001'")).toString(),
              QStringLiteral("Zona Norte"));
}

// The stored rule of MA_CHOFERES.P_Edad, or "" when it has none.
QString ReglaGuardada() {
    return CamposUsuarioAlmacen(gConexion())
        .LeeTrigger(QStringLiteral("MA_CHOFERES"), QStringLiteral("P_Edad"))
        .value_or(QString());
}

class ReglaMostrada : public DosEstacionesTest {
protected:
    // Page 8 with MA_CHOFERES.P_Edad shown, as the user picks them.
    void MuestraCampo() {
        if (!d) {
            Carga();
            forma->SSTab1->setTab(8);
            d = forma->Disenador;
            const int i = d->txtTableName->findText(QStringLiteral("MA_CHOFERES"));
            d->txtTableName->setCurrentIndex(i);
            d->txtTableName->setFocus();
            QTest::keyClick(d->txtTableName, Qt::Key_Return);
        }
        const auto items = d->lstFields->findItems(QStringLiteral("P_Edad"), Qt::MatchExactly);
        if (items.size() != 1) return Informa(QStringLiteral("falló: sin campo"));
        d->lstFields->setCurrentItem(items[0]);
    }
    // The rule "P_Edad > valor" made with the rule editors.
    void Regla(const QString& valor) {
        for (auto [caja, texto] : {std::pair<QLineEdit*, QString>{d->txtValidationText, "Mayor a " + valor},
                                   {d->CboOperadores->lineEdit(), QStringLiteral(">")},
                                   {d->txtValor, valor}}) {
            caja->setFocus();
            caja->selectAll();
            QTest::keyClicks(caja, texto);
        }
        QTest::mouseClick(d->cmdGenerar, Qt::LeftButton);
    }
    void Pulsa(const char* palabra) {
        QTest::mouseClick(forma->UtilVek2->Boton(QString::fromLatin1(palabra)), Qt::LeftButton);
    }
    // GRABAR; a line with what it showed.
    void Graba(const char* cual) {
        CajasNuevas();
        Pulsa("GRABAR");
        Informa(QString::fromLatin1(cual) + QLatin1Char(' ') + CajasNuevas().join(QLatin1Char('~')));
    }
    DisenoCampos* d = nullptr;
};

TEST_F(ReglaMostrada, LaReglaDeOtroPuestoNoSePisaAlGrabarElCampo) {
    if (EsEstacion())
        Estacion([this](int numero) {
            if (numero == 1) {
                if (!EsperaAviso(QStringLiteral("mostrada")))
                    return Informa(QStringLiteral("falló: sin regla"));
                MuestraCampo();
                Regla(QStringLiteral("5"));
                Graba("otro");
                Avisa(QStringLiteral("grabada"));
                return;
            }
            MuestraCampo();
            Informa(
                QStringLiteral("mostrada ") +
                QString::number(d->txtValidationRule->toPlainText().contains(QStringLiteral("Mayor a 0"))));
            Avisa(QStringLiteral("mostrada"));
            if (!EsperaAviso(QStringLiteral("grabada"))) return Informa(QStringLiteral("falló: sin cambio"));
            Graba("igual");
            Regla(QStringLiteral("1"));
            Graba("cambiada");
            Pulsa("CANCELAR");  // the field shown again as stored
            Informa(
                QStringLiteral("de nuevo ") +
                QString::number(d->txtValidationRule->toPlainText().contains(QStringLiteral("Mayor a 5"))));
            Regla(QStringLiteral("1"));
            Graba("llamada");
        });
    gConexion().EjecutarSQL(QStringLiteral("ALTER TABLE MA_CHOFERES ADD P_Edad int NULL"));
    gConexion().Conexion()->Execute(TextoTrigger(
        gConexion(), QStringLiteral("MA_CHOFERES"), QStringLiteral("P_Edad"), QStringLiteral("int"),
        QStringLiteral(">"), QStringLiteral("0"), QStringLiteral("Mayor a 0")));
    const auto informes = Corre();
    ASSERT_TRUE(TerminaronSinFalla(informes));
    EXPECT_EQ(informes[0].lineas, QStringList{QStringLiteral("otro ")});
    EsperaDosFilasCambiadas(informes[1].lineas, QStringLiteral("mostrada 1"), QStringLiteral("de nuevo 1"),
                            QStringLiteral("llamada "));
    EXPECT_TRUE(ReglaGuardada().contains(QStringLiteral("Mayor a 1"))) << ReglaGuardada().toStdString();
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
