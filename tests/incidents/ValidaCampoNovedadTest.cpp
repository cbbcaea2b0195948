// The field checks of the incident window: every refusal with its message,
// the descriptions, the account's main code and caption, and the look-ups.
#include <QCalendarWidget>
#include <QLabel>

#include "PruebaNovedades.h"
#include "common/Teclado.h"
#include "incidents/NovedadesAlmacen.h"
#include "incidents/NovedadesValidacion.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/Dialogs.h"

namespace qz::test {
namespace {

// One check case: the box by its dataField, the text typed, whether the equipment is required, the
// Cuenta box's text, and the expected message.
struct CasoCampo {
    const char* campo;
    const char* texto;
    bool obligatorio;
    const char* cuenta;   // box Cuenta
    const char* mensaje;  // "" accepted
};

class ValidaCampoNovedadTest : public PruebaNovedades, public ::testing::WithParamInterface<CasoCampo> {};

TEST_P(ValidaCampoNovedadTest, RefusesWithItsMessageOrAccepts) {
    const CasoCampo& c = GetParam();
    // Task 0009 has a null HABILITARPARA, and the cases expect it refused just like a task that
    // does not exist.
    gConexion().EjecutarSQL(QStringLiteral(
        "INSERT INTO V_TA_TAREAS (IDTAREA, DESCRIPCION, HABILITARPARA) VALUES ('0009', 'Sin letra', NULL)"));
    f->ObligatorioMantenimiento = c.obligatorio;
    Abre();
    Campo("Cuenta").SetText(QString::fromLatin1(c.cuenta));
    CampoTexto& caja = Campo(c.campo);
    caja.SetText(QString::fromUtf8(c.texto));
    // An empty message means the value is accepted, and no box is expected.
    const bool rechaza = *c.mensaje != 0;
    if (rechaza) dialogos->ExpectMsgBox(vbOK, QString::fromUtf8(c.mensaje));
    f->ValidaCampoNovedad(caja);
    EXPECT_EQ(f->HayError(), rechaza);
    if (!rechaza) return;
    // A refusal shows exactly one box, critical with OK only and titled "Atención", and the focus
    // goes back to the refused box.
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(dialogos->Shown()[0].text, QString::fromUtf8(c.mensaje));
    EXPECT_EQ(dialogos->Shown()[0].style, vbCritical | vbOKOnly);
    EXPECT_EQ(dialogos->Shown()[0].title, "Atención");
    EXPECT_TRUE(caja.hasFocus()) << "the focus goes back to the refused box";
}

// 31/02/2024 is refused while leap-day 29/02/2024 passes. A blank date is refused, but a blank
// account, task, status or equipment code (when not required) passes. Equipment codes match
// whatever their case, and the equipment's account must equal the Cuenta box, with the message
// naming the equipment's 000001. FechaNueva and FhUltimoMantenimiento accept bad text at this
// step; ValoresNovedadTest shows them refused on save.
INSTANTIATE_TEST_SUITE_P(
    Casos, ValidaCampoNovedadTest,
    ::testing::Values(
        CasoCampo{"Fecha", "  ", false, "", "Debe ingresar una fecha!!!"},
        CasoCampo{"Fecha", "31/02/2024", false, "", "Debe ingresar un formato de fecha válido!!!"},
        CasoCampo{"Fecha", "hoy", false, "", "Debe ingresar un formato de fecha válido!!!"},
        CasoCampo{"Fecha", "29/02/2024", false, "", ""},
        CasoCampo{"Cuenta", "999999", false, "", "La cuenta ingresada es inexistente."},
        CasoCampo{"Cuenta", "x' OR '1'='1", false, "", "La cuenta ingresada es inexistente."},
        CasoCampo{"Cuenta", "AGROSUR", false, "", ""}, CasoCampo{"Cuenta", "", false, "", ""},
        CasoCampo{"IdTarea", "0003", false, "", "La tarea ingresada es inexistente."},
        CasoCampo{"IdTarea", "9", false, "", "La tarea ingresada es inexistente."},
        CasoCampo{"IdTarea", "0' OR '1'='1", false, "", "La tarea ingresada es inexistente."},
        CasoCampo{"IdTarea", "0004", false, "", ""},
        CasoCampo{"IdTarea", "0009", false, "", "La tarea ingresada es inexistente."},
        CasoCampo{"IdTarea", "", false, "", ""},
        CasoCampo{"CodigoEstado", "0099", false, "", "El codigo de estado ingresado es inexistente."},
        CasoCampo{"CodigoEstado", "0003", false, "", ""},
        CasoCampo{"CodigoMant", "", true, "", "Debe ingresar el codigo de mantenimiento."},
        CasoCampo{"CodigoMant", "", false, "", ""},
        CasoCampo{"CodigoMant", "NO-EXISTE", false, "000001",
                  "El codigo de mantenimiento ingresado es inexistente."},
        CasoCampo{"CodigoMant", "CMP-001", false, "000002",
                  "El codigo de cliente asociado (000001) al mantenimiento es distinto al codigo de cliente "
                  "ingresado!"},
        CasoCampo{"CodigoMant", "cmp-001", false, "000001", ""},
        CasoCampo{"CodigoMant", "CMP-001", false, "000001", ""},
        CasoCampo{"FechaNueva", "no es fecha", false, "", ""},
        CasoCampo{"FhUltimoMantenimiento", "no es fecha", false, "", ""}));

using ValidaCuentaTest = PruebaNovedades;

// An account typed by its optional code is replaced by its main code 000002. Its description goes
// to the label and into the title as "<description> (Novedades)".
TEST_F(ValidaCuentaTest, AnAccountTypedByItsOptionalCodeTakesItsMainCodeAndDescription) {
    Abre();
    CampoTexto& cuenta = Campo("Cuenta");
    cuenta.SetText(QStringLiteral("AGROSUR"));
    f->ValidaCampoNovedad(cuenta);
    EXPECT_EQ(cuenta.Text(), "000002");
    EXPECT_EQ(f->Controles().LblCuenta->text(), "Agropecuaria del Sur S.R.L.");
    EXPECT_EQ(f->windowTitle(), "Agropecuaria del Sur S.R.L. (Novedades)");
}

// After a valid account, a missing one puts the caption back to "..." and the title back to
// "Novedades". A blank account then passes without error and leaves the caption at "...".
TEST_F(ValidaCuentaTest, AMissingOrBlankAccountPutsTheCaptionBack) {
    Abre();
    CampoTexto& cuenta = Campo("Cuenta");
    cuenta.SetText(QStringLiteral("000002"));
    f->ValidaCampoNovedad(cuenta);
    cuenta.SetText(QStringLiteral("999"));
    dialogos->ExpectMsgBox(vbOK);
    f->ValidaCampoNovedad(cuenta);
    EXPECT_EQ(f->Controles().LblCuenta->text(), "...");
    EXPECT_EQ(f->windowTitle(), "Novedades");
    cuenta.SetText(QString());
    f->ValidaCampoNovedad(cuenta);
    EXPECT_FALSE(f->HayError());
    EXPECT_EQ(f->Controles().LblCuenta->text(), "...");
}

// With the equipment required, a valid account fills the blank CodigoMant with an equipment that,
// read back through NovedadesAlmacen, belongs to 000001.
TEST_F(ValidaCuentaTest, WithTheEquipmentRequiredAnAccountFillsABlankEquipmentCode) {
    f->ObligatorioMantenimiento = true;
    Abre();
    CampoTexto& cuenta = Campo("Cuenta");
    cuenta.SetText(QStringLiteral("TRANSNORTE"));
    f->ValidaCampoNovedad(cuenta);
    EXPECT_FALSE(Campo("CodigoMant").Text().isEmpty());
    EXPECT_EQ(NovedadesAlmacen(gConexion()).CuentaDeEquipo(Campo("CodigoMant").Text()).value_or(QString()),
              "000001");
}

// "0004 " and " 0004" both find their descriptions, while the box keeps the raw text. A status
// that is not found sets the label back to "...".
TEST_F(ValidaCuentaTest, TaskAndStatusAreLookedUpAtWidthFourWhileTheBoxKeepsTheText) {
    Abre();
    Campo("IdTarea").SetText(QStringLiteral("0004 "));
    f->ValidaCampoNovedad(Campo("IdTarea"));
    EXPECT_EQ(Campo("IdTarea").Text(), "0004 ");
    EXPECT_EQ(f->Controles().lblTarea->text(), "Atención de reclamo");
    Campo("CodigoEstado").SetText(QStringLiteral(" 0004"));
    f->ValidaCampoNovedad(Campo("CodigoEstado"));
    EXPECT_EQ(f->Controles().lblEstado->text(), "Finalizada");
    Campo("CodigoEstado").SetText(QStringLiteral("77"));
    dialogos->ExpectMsgBox(vbOK);
    f->ValidaCampoNovedad(Campo("CodigoEstado"));
    EXPECT_EQ(f->Controles().lblEstado->text(), "...");
}

// Dropping MV_ALERTA makes the account check's query fail. One box shows, with the method's name
// in its title; it is answered Cancel and the field counts as an error.
TEST_F(ValidaCuentaTest, ACheckThatCannotRunIsReportedByNameAndRefuses) {
    Abre();
    gConexion().EjecutarSQL(QStringLiteral("DROP TABLE MV_ALERTA"));
    Campo("Cuenta").SetText(QStringLiteral("000001"));
    dialogos->ExpectMsgBox(vbCancel);
    f->ValidaCampoNovedad(Campo("Cuenta"));
    EXPECT_TRUE(f->HayError());
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_TRUE(dialogos->Shown()[0].title.contains("ValidaCampoNovedad"));
}

// A tag, the account given with it, and the expected look-up: its kind, its source table or SQL,
// its key column, and its Recorta flag.
struct CasoBusqueda {
    const char* tag;
    const char* cuenta;
    BusquedaNovedad::Tipo tipo;
    const char* origen;
    const char* clave;
    bool recorta;
};

class ConsultarCampoNovedadTest : public ::testing::TestWithParam<CasoBusqueda> {};

TEST_P(ConsultarCampoNovedadTest, TheTagChoosesTheList) {
    const CasoBusqueda& c = GetParam();
    // BusquedaPorTag needs no form; it maps a tag and an account to a look-up.
    const BusquedaNovedad b = BusquedaPorTag(QString::fromLatin1(c.tag), QString::fromLatin1(c.cuenta));
    EXPECT_EQ(b.tipo, c.tipo);
    EXPECT_EQ(b.Origen, QString::fromLatin1(c.origen));
    EXPECT_EQ(b.Clave, QString::fromLatin1(c.clave));
    EXPECT_EQ(b.Recorta, c.recorta);
}

using T = BusquedaNovedad::Tipo;
// Tags match after trimming and whatever their case. The maintenance list is filtered by account
// only when the account is not blank; the account is trimmed and its quote doubled, as in
// 'O''Brien'. Tags without a look-up give Ninguna.
INSTANTIATE_TEST_SUITE_P(
    Casos, ConsultarCampoNovedadTest,
    ::testing::Values(
        CasoBusqueda{" fecha ", "", T::Fecha, "", "", false},
        CasoBusqueda{"FECHA", "", T::Fecha, "", "", false},
        CasoBusqueda{"cuentas", "", T::Lista, "MA_CUENTAS", "CODIGO", false},
        CasoBusqueda{"Tareas", "", T::Lista, "V_TA_TAREAS", "IDTAREA", true},
        CasoBusqueda{"Mantenimiento", "  ", T::Lista,
                     "select descripcion,  codigo, matricula, serie, modelo from  v_ma_mantenimientos order "
                     "by descripcion",
                     "Codigo", true},
        CasoBusqueda{
            "Mantenimiento", " O'Brien ", T::Lista,
            "select descripcion,  codigo, matricula, serie, modelo from  v_ma_mantenimientos where cuenta = "
            "'O''Brien' order by descripcion",
            "Codigo", true},
        CasoBusqueda{"V_TA_STATUS", "", T::Ninguna, "", "", false},
        CasoBusqueda{"FMTHORA", "", T::Ninguna, "", "", false}));

using ConsultarTest = PruebaNovedades;

// F5 in Fecha opens the modal FrmCalendario, and the scripted answer picks 3 April 2024 and
// accepts. The date is written as dd/MM/yyyy, checked without error, and the focus moves on to
// Hora.
TEST_F(ConsultarTest, TheCalendarWritesTheDateThenTheBoxIsCheckedAndLeft) {
    Abre();
    Campo("Fecha").SetFocus();
    dialogos->ExpectModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "FrmCalendario");
        d.findChild<QCalendarWidget*>(QStringLiteral("Calendario"))->setSelectedDate(QDate(2024, 4, 3));
        return int(QDialog::Accepted);
    });
    Pulsa(Qt::Key_F5);
    EXPECT_EQ(Campo("Fecha").Text(), "03/04/2024");
    EXPECT_FALSE(f->HayError());
    EXPECT_TRUE(Campo("Hora").hasFocus());
}

// Detalle has no look-up, so no dialog shows and the focus stays in the box.
TEST_F(ConsultarTest, ABoxWithoutLookupOffersNothingAndChecksNothing) {
    Abre();
    Campo("Detalle").SetFocus();
    f->ConsultarCampoNovedad();
    EXPECT_TRUE(Campo("Detalle").hasFocus());
    EXPECT_TRUE(dialogos->Shown().empty());
}

}  // namespace
}  // namespace qz::test
