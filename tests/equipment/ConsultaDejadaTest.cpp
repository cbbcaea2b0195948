// A look-up left with Escape, in the look-ups of the three programs (the
// programme editor, the equipment master with its incident window, the daily
// task entry), each started as the README starts it on a fresh demo database
// and driven with keys: the box keeps the value it held, and the save then
// stores that value.
#include <QPushButton>
#include <ostream>

#include "TresProgramas.h"

namespace qz::test {
namespace {

struct CasoDejada {
    CualPrograma programa;
    const char* campo;     // the box, by its DataField
    const char* valor;     // what it holds before the look-up (typed when it holds another text)
    const char* guardado;  // the SELECT of what the save stored
};

void PrintTo(const CasoDejada& c, std::ostream* os) {
    *os << TresProgramasTest::NombrePrograma(c.programa) << " " << c.campo;
}

// The list or the calendar shown and left with Escape, as the user leaves it;
// the work-order picker, which Escape does not close, with its Cancelar
// button (Enter on it).
int SaleConEscape(QDialog& d) {
    d.show();
    d.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&d)) << d.objectName().toStdString();
    Pulsa(Qt::Key_Escape);
    if (auto* cancelar = d.findChild<QPushButton*>(QStringLiteral("CmdCancelar"));
        cancelar && d.isVisible()) {
        cancelar->setFocus();
        Pulsa(Qt::Key_Return);
    }
    EXPECT_FALSE(d.isVisible()) << d.objectName().toStdString() << " stays open";
    return d.result();
}

class ConsultaDejadaTest : public TresProgramasTest, public ::testing::WithParamInterface<CasoDejada> {
protected:
    // The look-up asked with its key and left with Escape: the box as it was, with the focus.
    void DejaLaConsulta(CampoTexto& caja, Qt::Key tecla) {
        const QString antes = caja.Text();
        dialogos->ExpectModal(SaleConEscape);
        Pulsa(tecla);
        EXPECT_TRUE(dialogos->AllAnswered()) << "no look-up was shown";
        EXPECT_EQ(caja.Text(), antes);
        Activa(*caja.window());
        EXPECT_EQ(caja.window()->focusWidget(), Receptor(caja)) << "the focus moved on";
    }
    void Deja(CampoTexto& caja, Qt::Key tecla = Qt::Key_F3) {
        Pone(caja, QString::fromUtf8(GetParam().valor));
        DejaLaConsulta(caja, tecla);
    }

    void Programas() {
        FrmProgramaMantenimiento& f = Programa1();
        Deja(CajaPrograma(f, GetParam().campo));
        Pulsa(Qt::Key_F10);
    }
    void Equipos() {
        frmMa_Equipos& f = Equipo(QStringLiteral("CMP-002"));
        Deja(f.Campo(QString::fromLatin1(GetParam().campo)));
        Pulsa(Qt::Key_F10);
        EXPECT_FALSE(f.HayErrorActivo());
    }
    void Novedades() {
        Novedad([this](FrmNovedades& f) {
            Deja(f.Campo(GetParam().campo), Qt::Key_F5);
            GrabaNovedad(f);
        });
    }
    void Diarios() {
        frmMVDiarios& f = TresProgramasTest::Diarios();
        Deja(f.Campo(GetParam().campo));
        GrabaDiario(f);
        EXPECT_FALSE(f.Estado().HayError);
    }
};

TEST_P(ConsultaDejadaTest, KeepsTheBoxAndTheSaveStoresItsValue) {
    const CasoDejada& c = GetParam();
    switch (c.programa) {
        case CualPrograma::Programas:
            Programas();
            break;
        case CualPrograma::Equipos:
            Equipos();
            break;
        case CualPrograma::Novedades:
            Novedades();
            break;
        case CualPrograma::Diarios:
            Diarios();
            break;
    }
    EXPECT_TRUE(dialogos->AllAnswered());
    EXPECT_EQ(Guardado(QString::fromUtf8(c.guardado)), QString::fromUtf8(c.valor));
}

// Every box with a look-up but those of the reports and follow-up pages, whose
// boxes no save stores.
INSTANTIATE_TEST_SUITE_P(
    Tabla, ConsultaDejadaTest,
    ::testing::Values(
        CasoDejada{CualPrograma::Programas, "Codigo", "1",
                   "SELECT Codigo FROM MA_PROGRAMACION_MANTENIMIENTO WHERE Secuencia = 1"},
        CasoDejada{
            CualPrograma::Programas, "Desc", "Compresores a tornillo",
            "SELECT Descripcion FROM MA_PROGRAMACION_MANTENIMIENTO WHERE Codigo = 1 AND Secuencia = 1"},
        CasoDejada{CualPrograma::Programas, "Tabla", "V_TA_TIPOACEITES",
                   "SELECT Tabla FROM MA_PROGRAMACION_MANTENIMIENTO WHERE Codigo = 1 AND Secuencia = 1"},
        CasoDejada{CualPrograma::Programas, "Campo", "CODIGO",
                   "SELECT Campo FROM MA_PROGRAMACION_MANTENIMIENTO WHERE Codigo = 1 AND Secuencia = 1"},
        CasoDejada{CualPrograma::Equipos, "Codigo", "CMP-002",
                   "SELECT Codigo FROM V_MA_MANTENIMIENTOS WHERE Modelo = 'GA 37'"},
        CasoDejada{CualPrograma::Equipos, "IdTipo", "0001",
                   "SELECT IdTipo FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-002'"},
        CasoDejada{CualPrograma::Equipos, "IdFamilia", "0001",
                   "SELECT IdFamilia FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-002'"},
        CasoDejada{CualPrograma::Equipos, "Aceite", "0002",
                   "SELECT Aceite FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-002'"},
        CasoDejada{CualPrograma::Equipos, "Zona", "Norte",
                   "SELECT Zona FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-002'"},
        CasoDejada{CualPrograma::Equipos, "IdMantenimiento", "1",
                   "SELECT IdMantenimiento FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-002'"},
        CasoDejada{CualPrograma::Equipos, "CUENTA", "000001",
                   "SELECT CUENTA FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-002'"},
        CasoDejada{CualPrograma::Equipos, "FHCOMPRA", "21/11/2023",
                   "SELECT FHCOMPRA FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-002'"},
        CasoDejada{CualPrograma::Equipos, "Fecha_Inicio", "01/03/2024",
                   "SELECT Fecha_Inicio FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-002'"},
        CasoDejada{CualPrograma::Novedades, "Cuenta", "000001",
                   "SELECT CUENTA FROM MV_AGENDANOVEDADES ORDER BY ID DESC"},
        CasoDejada{CualPrograma::Novedades, "IdTarea", "0004",
                   "SELECT IDTAREA FROM MV_AGENDANOVEDADES ORDER BY ID DESC"},
        CasoDejada{CualPrograma::Novedades, "CodigoMant", "CMP-001",
                   "SELECT CodigoMant FROM MV_AGENDANOVEDADES ORDER BY ID DESC"},
        CasoDejada{CualPrograma::Novedades, "Fecha", "14/05/2024",
                   "SELECT FECHAHORA FROM MV_AGENDANOVEDADES ORDER BY ID DESC"},
        CasoDejada{CualPrograma::Novedades, "FhProximoMantenimiento", "20/06/2024",
                   "SELECT FhProximoMantenimiento FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-001'"},
        CasoDejada{CualPrograma::Diarios, "IDTecnico", "0001",
                   "SELECT IDTECNICO FROM V_MV_DIARIOS ORDER BY ID DESC"},
        CasoDejada{CualPrograma::Diarios, "IdTarea", "0002",
                   "SELECT IDTAREA FROM V_MV_DIARIOS ORDER BY ID DESC"},
        CasoDejada{CualPrograma::Diarios, "FECHA", "11/03/2024",
                   "SELECT FECHA FROM V_MV_DIARIOS ORDER BY ID DESC"},
        CasoDejada{CualPrograma::Diarios, "FechaRealFin", "12/03/2024",
                   "SELECT FECHAFIN FROM V_MV_DIARIOS ORDER BY ID DESC"},
        CasoDejada{CualPrograma::Diarios, "SUCURSAL", "0010",
                   "SELECT SUBSTRING(IDCOMPROBANTE, 1, 4) FROM V_MV_DIARIOS ORDER BY ID DESC"}));

}  // namespace
}  // namespace qz::test
