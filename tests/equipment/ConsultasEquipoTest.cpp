// The field lookups and key handling of the equipment form, driven as the
// user does: a box focused, then CONSULTAR on the bar or a right click, and
// the search list or the calendar answered.
#include <QCalendarWidget>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

#include "EquiposFixture.h"
#include "platform/controls/FrmBusqueda.h"
#include "platform/services/ClsConsultas.h"
#include "platform/services/ClsUtil.h"
#include "startup/ConsultasVkd.h"
#include "startup/ErrorLog.h"

namespace qz::test {
namespace {

// Picks the listed row that shows `valor` in some column; an empty `valor` closes the list.
std::function<int(QDialog&)> EligeFila(const QString& valor) {
    return [valor](QDialog& d) {
        auto& lista = dynamic_cast<FrmBusqueda&>(d);
        if (valor.isEmpty()) return static_cast<int>(QDialog::Rejected);
        for (int f = 0; f < lista.FilasVisibles(); ++f)
            for (int c = 0; c < 4; ++c)
                if (lista.TextoCelda(f, c).trimmed() == valor) {
                    lista.EligeFila(f);
                    return static_cast<int>(QDialog::Accepted);
                }
        ADD_FAILURE() << "no row shows " << valor.toStdString();
        return static_cast<int>(QDialog::Rejected);
    };
}

// Picks a day in the calendar; an invalid date closes it.
std::function<int(QDialog&)> EligeDia(const QDate& dia) {
    return [dia](QDialog& d) {
        EXPECT_EQ(d.objectName(), "FrmCalendario");
        if (!dia.isValid()) return static_cast<int>(QDialog::Rejected);
        d.findChild<QCalendarWidget*>(QStringLiteral("Calendario"))->setSelectedDate(dia);
        return static_cast<int>(QDialog::Accepted);
    };
}

class ConsultasEquipoTest : public EquiposTest {
protected:
    void SetUp() override {
        // The search definitions the start-up writes next to the program.
        const QString archivo = gUtil().UneRuta(CarpetaPrograma(), QStringLiteral("consultas.vkd"));
        if (!QFile::exists(archivo)) CreaConsultasDefault(archivo);
        Carga();
        Llama("NUEVO-1");
        ASSERT_TRUE(forma->EsNuevoRegistro());
    }
    void TearDown() override { gConsultas() = ClsConsultas(); }
    // Brings the box's page (and sub-page) to the front and puts the focus on it, as a click would.
    CampoTexto& Enfoca(const char* dataField) {
        CampoTexto& campo = Campo(dataField);
        for (QWidget* w = &campo; w && w != forma.data(); w = w->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget()
                                                                         : nullptr))
                if (tabs->indexOf(w) >= 0) tabs->setCurrentWidget(w);
        campo.setFocus();
        EXPECT_TRUE(campo.hasFocus()) << dataField;
        return campo;
    }
    void Consultar() { QTest::mouseClick(forma->UtilVek1->Boton("CONSULTAR"), Qt::LeftButton); }
    bool ConsultarHabilitado() const { return forma->UtilVek1->Habilitado("CONSULTAR"); }
};

struct CasoConsulta {
    const char* campo;
    QString previo;    // the box's text before the lookup
    QString elegido;   // the row or day chosen; "" closes without a choice
    QString esperado;  // the box afterwards
    int etiqueta;      // lblDesc index checked (-1 none, 9 the customer label)
    QString rotulo;
};

// A list closed without a choice keeps the box, unchecked, with the focus
// (it used to empty the box, and a save then stored the empty value).
TEST_F(ConsultasEquipoTest, EachLookupWritesItsChoiceChecksTheBoxAndMovesOn) {
    const CasoConsulta casos[] = {
        {"Zona", "Norte", "Sur", "Sur", -1, ""},
        {"Zona", "Norte", "", "Norte", -1, ""},
        {"Aceite", "", "0002", "0002", 2, "Mineral ISO VG 46"},
        {"Aceite", "0002", "", "0002", -1, ""},
        {"IdTipo", "", "0002", "0002", 0, QString::fromUtf8("Energía Diésel")},
        {"IdTipo", "0001", "", "0001", -1, ""},
        {"IdMantenimiento", "", "1", "1", 3, "Compresores a tornillo"},
        {"IdMantenimiento", "1", "", "1", -1, ""},
        {"CUENTA", "", "000002", "000002", 9, "Agropecuaria del Sur S.R.L."},
        {"CUENTA", "000002", "", "000002", -1, ""},
        {"IdFamilia", "", "0002", "0002", 1, QString::fromUtf8("Grupos electrógenos")},
    };
    for (const CasoConsulta& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " <- " + c.elegido.toStdString());
        CampoTexto& campo = Enfoca(c.campo);
        campo.SetText(c.previo);
        EXPECT_TRUE(ConsultarHabilitado());
        dialogos->ExpectModal(EligeFila(c.elegido));
        Consultar();
        EXPECT_TRUE(dialogos->AllAnswered());
        EXPECT_EQ(campo.Text(), c.esperado);
        EXPECT_FALSE(forma->HayErrorActivo());
        EXPECT_EQ(campo.hasFocus(), c.elegido.isEmpty());
        if (c.etiqueta == 9) {
            EXPECT_EQ(forma->LblCuenta->text(), c.rotulo);
        } else if (c.etiqueta >= 0) {
            EXPECT_EQ(forma->lblDesc[c.etiqueta]->text(), c.rotulo);
        }
    }
    // The search definitions come from the file the start-up wrote, whatever the case of its name.
    EXPECT_EQ(gConsultas().ArchivoConsultas,
              gUtil().UneRuta(CarpetaPrograma(), QStringLiteral("consultas.vkd")));
    EXPECT_TRUE(gConsultas().UsaConexionConsultas);
}

TEST_F(ConsultasEquipoTest, LeavingTheFamilySearchChangesNothing) {
    CampoTexto& familia = Enfoca("IdFamilia");
    familia.SetText("0001");
    dialogos->ExpectModal(EligeFila(QString()));
    Consultar();
    EXPECT_EQ(familia.Text(), "0001");
    EXPECT_TRUE(familia.hasFocus());
}

TEST_F(ConsultasEquipoTest, TheCalendarWritesTheDayInEveryDateBoxWhateverTheCaseOfItsLookup) {
    for (const char* nombre : {"FHCOMPRA", "Fecha_Inicio", "FechaDesde"}) {
        SCOPED_TRACE(nombre);
        CampoTexto& fecha = Enfoca(nombre);
        fecha.SetText("01/01/2020");
        dialogos->ExpectModal(EligeDia(QDate(2025, 3, 4)));
        Consultar();
        EXPECT_EQ(fecha.Text(), "04/03/2025");
        EXPECT_FALSE(fecha.hasFocus());
        // The calendar closed without a day keeps the one written.
        Enfoca(nombre);
        dialogos->ExpectModal(EligeDia(QDate()));
        Consultar();
        EXPECT_EQ(fecha.Text(), "04/03/2025");
        EXPECT_TRUE(fecha.hasFocus());
    }
}

TEST_F(ConsultasEquipoTest, ChoosingAnEquipmentInTheCodeBoxLoadsIt) {
    Enfoca("Codigo");
    dialogos->ExpectModal(EligeFila("CMP-002"));
    Consultar();
    EXPECT_EQ(Campo("Codigo").Text(), "CMP-002");
    EXPECT_TRUE(forma->EsRegistroModificado());
    EXPECT_EQ(Campo("Modelo").Text(), "GA 37");
}

TEST_F(ConsultasEquipoTest, ABoxWithoutLookupDisablesConsultarAndIgnoresARightClick) {
    CampoTexto& modelo = Enfoca("Modelo");
    EXPECT_FALSE(ConsultarHabilitado());
    QTest::mouseClick(&modelo, Qt::RightButton);
    EXPECT_EQ(forma->CampoEnUso(), modelo.Index);
    // Even called directly, the lookup of a box without one does nothing.
    forma->ConsultarCampoEquipo();
    EXPECT_TRUE(dialogos->Shown().empty());
    // A right click on a box with a lookup opens it.
    dialogos->ExpectModal(EligeFila("Centro"));
    QTest::mouseClick(&Campo("Zona"), Qt::RightButton);
    EXPECT_EQ(Campo("Zona").Text(), "Centro");
}

TEST_F(ConsultasEquipoTest, ConsultarActsOnTheLastBoxAfterTheFocusLeftIt) {
    Enfoca("Zona");
    forma->UtilVek1->Boton("CONSULTAR")->setFocus();
    dialogos->ExpectModal(EligeFila("Norte"));
    Consultar();
    EXPECT_EQ(Campo("Zona").Text(), "Norte");
}

TEST_F(ConsultasEquipoTest, FocusColoursTheBoxAndEveryKeySetsTheLookupButton) {
    CampoTexto& zona = Enfoca("Zona");
    EXPECT_EQ(zona.BackColor(), 0xFFFF00);
    forma->UtilVek1->SetHabilitado("CONSULTAR", false);
    QTest::keyClick(&zona, Qt::Key_A);
    EXPECT_TRUE(ConsultarHabilitado());
    Enfoca("Modelo");
    EXPECT_EQ(zona.BackColor(), 0xFFFFFF);
    EXPECT_EQ(Campo("Modelo").BackColor(), 0xFFFF00);
}

TEST_F(ConsultasEquipoTest, EnterChecksAndMovesOnButTheCommentsBoxAndAFailedCheckKeepTheFocus) {
    CampoTexto& modelo = Enfoca("Modelo");
    QTest::keyClick(&modelo, Qt::Key_Return);
    EXPECT_FALSE(modelo.hasFocus());

    CampoTexto& comentarios = Campo("Caracteristicas");
    ASSERT_EQ(comentarios.Index, 6);
    Enfoca("Caracteristicas");
    QTest::keyClick(&comentarios, Qt::Key_Return);
    EXPECT_TRUE(comentarios.hasFocus());

    CampoTexto& marca = Enfoca("IdTipo");
    QTest::keyClicks(&marca, "9999");
    dialogos->ExpectMsgBox(vbOK, " Codigo de Marca Inexistente!");
    QTest::keyClick(&marca, Qt::Key_Down);
    EXPECT_TRUE(forma->HayErrorActivo());
    EXPECT_TRUE(marca.hasFocus());
}

TEST_F(ConsultasEquipoTest, TheKeyFilterDropsLettersInANumberBoxAndLetsEscThrough) {
    CampoTexto& cantidad = Campo("CANTIDAD");
    ASSERT_EQ(cantidad.Tipo, TipoCampo::Numero);
    QList<int> vistas;
    QObject::connect(forma->TxtFields, &ArregloCampos::KeyPress,
                     [&](int, int& KeyAscii) { vistas << KeyAscii; });
    Enfoca("CANTIDAD");
    QTest::keyClicks(&cantidad, "a5");
    QTest::keyClick(&cantidad, Qt::Key_Escape);
    EXPECT_EQ(vistas, (QList<int>{0, '5', 27}));
    EXPECT_EQ(cantidad.Text(), "5");
}

}  // namespace
}  // namespace qz::test
