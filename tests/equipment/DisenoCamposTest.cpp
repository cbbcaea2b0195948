// The user-field designer on page 8, driven as the user does: the table and
// field lists, a field's properties and rule, new fields with their rules,
// the rule of an existing field, and the table-rebuild script.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "EquiposFixture.h"
#include "equipment/DisenoCampos.h"
#include "equipment/DisenoCamposLogica.h"
#include "platform/controls/SSTab.h"
#include "platform/data/Clock.h"
#include "platform/services/ClsConexion.h"

namespace qz::test {
namespace {

// Drives the designer only through its widgets and the UtilVek2 buttons. The helpers type with key
// clicks rather than setting text, so the designer's edit handlers run as they would for a user.
class DisenoCamposTest : public EquiposTest {
protected:
    void SetUp() override {
        // The form is loaded first, then page 8 is opened. The designer's lists are then filled in
        // order: types, tables, and then fields. Fields come last because they follow whichever
        // table the table box holds after its load.
        Carga();
        forma->SSTab1->setTab(8);
        d = forma->Disenador;
        d->CargaTiposDato();
        d->CargaListaTablas();
        d->CargaListaCampos();
    }
    // The script test fixes the clock. Passing an empty function here keeps that fixed time from
    // carrying into the next test.
    void TearDown() override { SetClock({}); }
    // The ASSERT leaves only this helper when the name is not offered, and the message carries the
    // name. Return in the box confirms the choice as the user does, which is what loads the field
    // list.
    void Tabla(const QString& nombre) {
        const int i = d->txtTableName->findText(nombre);
        ASSERT_GE(i, 0) << nombre.toStdString();
        d->txtTableName->setCurrentIndex(i);
        d->txtTableName->setFocus();
        QTest::keyClick(d->txtTableName, Qt::Key_Return);
    }
    void Campo(const QString& nombre) {
        // An exact match must find one item only, so a name that is a prefix of another field
        // cannot pick the wrong one.
        const auto items = d->lstFields->findItems(nombre, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << nombre.toStdString();
        d->lstFields->setCurrentItem(items[0]);
    }
    // Finds the toolbar button by its caption word and clicks it.
    void Pulsa(const char* palabra) {
        QTest::mouseClick(forma->UtilVek2->Boton(QString::fromLatin1(palabra)), Qt::LeftButton);
    }
    void Escribe(QLineEdit* caja, const QString& texto) {
        caja->setFocus();
        // The whole text is selected first, so the typed text replaces what the box held rather
        // than being added to it.
        caja->selectAll();
        QTest::keyClicks(caja, texto);
    }
    // NUEVO, then the name, the type and the size typed.
    void NuevoCampo(const QString& nombre, const QString& tipo, const QString& tamano = QString()) {
        Pulsa("NUEVO");
        Escribe(d->txtFieldName, nombre);
        Escribe(d->cboFieldType->lineEdit(), tipo);
        // The size is left alone when none is given. Types such as "nvarchar(50)" carry their size
        // in the type text instead.
        if (!tamano.isEmpty()) Escribe(d->txtFieldSize, tamano);
    }
    void Regla(const QString& operador, const QString& valor, const QString& mensaje) {
        // The click toggles the box. Only a field without a rule ends up ticked, and ticking it is
        // what enables the rule editors in frmValida. The message, operator and value are typed
        // next, and cmdGenerar builds the text that ReglaValidacion returns.
        QTest::mouseClick(d->chkValida, Qt::LeftButton);
        Escribe(d->txtValidationText, mensaje);
        Escribe(d->CboOperadores->lineEdit(), operador);
        Escribe(d->txtValor, valor);
        QTest::mouseClick(d->cmdGenerar, Qt::LeftButton);
    }
    QString Valor(const QString& sql) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(sql, rs);
        return rs->EOF_() ? QStringLiteral("<none>") : rs->Fields(0).Text();
    }
    // Returns true only when the statement raises VbError, as a refusing trigger or an oversized
    // value does. Any other exception type passes through to the test.
    bool Refusa(const QString& sql) {
        try {
            gConexion().EjecutarSQL(sql);
        } catch (const VbError&) {
            return true;
        }
        return false;
    }
    QStringList Campos() const {
        QStringList out;
        for (int i = 0; i < d->lstFields->count(); ++i) out << d->lstFields->item(i)->text();
        return out;
    }

    DisenoCampos* d = nullptr;
};

// The seven are expected in catalogue order, upper-cased, with the first field selected after the
// load.
TEST_F(DisenoCamposTest, OffersTheBaseTablesAmongTheSevenUpperCasedInCatalogueOrder) {
    QStringList tablas;
    for (int i = 0; i < d->txtTableName->count(); ++i) tablas << d->txtTableName->itemText(i);
    EXPECT_EQ(tablas, (QStringList{"MA_CUENTAS", "MA_CUENTASADIC", "V_MA_MANTENIMIENTOS", "V_MA_ARTICULOS",
                                   "P_MA_EMPRESAS", "MA_CHOFERES", "MA_VEHICULOS"}));
    EXPECT_EQ(d->lstFields->currentRow(), 0);
    // A view of one of the names is not offered.
    gConexion().EjecutarSQL("DROP TABLE MA_VEHICULOS");
    // A view now carries the dropped table's name in lower case. Because only tables are offered,
    // the count falls from seven to six.
    gConexion().EjecutarSQL("CREATE VIEW ma_vehiculos AS SELECT * FROM MA_CHOFERES");
    d->CargaListaTablas();
    EXPECT_EQ(d->txtTableName->findText("MA_VEHICULOS"), -1);
    EXPECT_EQ(d->txtTableName->count(), 6);
    // None of them: empty lists and no message.
    for (const char* t : {"MA_CUENTAS", "MA_CUENTASADIC", "V_MA_MANTENIMIENTOS", "V_MA_ARTICULOS",
                          "P_MA_EMPRESAS", "MA_CHOFERES"})
        gConexion().EjecutarSQL(QStringLiteral("DROP TABLE %1").arg(t));
    // With every table dropped, both reloads must cope with nothing to list.
    d->CargaListaTablas();
    d->CargaListaCampos();
    EXPECT_EQ(d->txtTableName->count(), 0);
    EXPECT_EQ(d->lstFields->count(), 0);
}

// The page reads from the designer at the top down to the data sheet's query,
// and Tab takes it in that order.
TEST_F(DisenoCamposTest, TabGoesThroughTheDesignerThenTheQuery) {
    QWidgetList orden;
    // Walks the focus chain from the table box and stops once 15 widgets qualify.
    for (QWidget* w = d->txtTableName; orden.size() < 15; w = w->nextInFocusChain())
        // An editable box's own line edit stands for its box.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(forma->Frame12) &&
            !qobject_cast<QComboBox*>(w->parentWidget()))
            orden << w;
    const QWidgetList esperado =
        QWidgetList() << d->txtTableName << d->lstFields << d->txtFieldName << d->cboFieldType
                      << d->txtFieldSize << d->txtDefaultValue << d->chkValida << d->txtValidationText
                      << d->CboOperadores << d->txtValor << d->cmdGenerar << d->txtValidationRule
                      << forma->TxtConsultaSQL << forma->CmdProbar << forma->CmdGuardarSQL;
    EXPECT_EQ(orden, esperado);
}

TEST_F(DisenoCamposTest, AFixedFieldIsReadOnlyAndTheTypeBoxEnablesTheSize) {
    Tabla("MA_CHOFERES");
    // MA_CHOFERES starts with two base fields, CODIGO and NOMBRE.
    EXPECT_EQ(Campos(), (QStringList{"CODIGO", "NOMBRE"}));
    Campo("NOMBRE");
    EXPECT_EQ(d->txtFieldName->text(), "NOMBRE");
    EXPECT_EQ(d->cboFieldType->currentText(), "nvarchar");
    EXPECT_EQ(d->txtFieldSize->text(), "100");
    // For a base field every property editor and the rule frame are disabled, and GRABAR and
    // REPORTE are off.
    for (QWidget* w : std::initializer_list<QWidget*>{d->txtFieldName, d->cboFieldType, d->txtFieldSize,
                                                      d->txtDefaultValue, d->chkValida, forma->frmValida})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(forma->UtilVek2->Habilitado("GRABAR"));
    EXPECT_FALSE(forma->UtilVek2->Habilitado("REPORTE"));
    Pulsa("NUEVO");
    EXPECT_TRUE(d->txtFieldSize->isEnabled()) << "new-field mode enables the size whatever the type";
    // The type is matched regardless of case, so "NVARCHAR" still needs a size.
    Escribe(d->cboFieldType->lineEdit(), "NVARCHAR");
    EXPECT_TRUE(d->txtFieldSize->isEnabled());
    // A type that carries its size in parentheses disables the size box.
    Escribe(d->cboFieldType->lineEdit(), "nvarchar(50)");
    EXPECT_FALSE(d->txtFieldSize->isEnabled());
    // Help while the name box has the focus.
    d->txtFieldName->setFocus();
    EXPECT_EQ(forma->LblHelp->text(),
              "El nombre de campo no puede contener espacion ni caracteres especiales");
    EXPECT_TRUE(forma->LblHelp->isVisible());
    d->txtDefaultValue->setFocus();
    EXPECT_FALSE(forma->LblHelp->isVisible());
    // CANCELAR leaves new-field mode and disables the editors again.
    Pulsa("CANCELAR");
    EXPECT_FALSE(d->CampoNuevo);
    EXPECT_FALSE(d->txtFieldName->isEnabled());
}

TEST_F(DisenoCamposTest, ANewFieldWithARuleIsAddedAndItsRuleRefusesBreakingRows) {
    Tabla("MA_CHOFERES");
    NuevoCampo("Edad", "int");
    Regla(">", "0", "La edad debe ser positiva");
    // The column gets the P_ prefix, and the trigger is named FMT_<table>_<column>. Its lines are
    // joined with CRLF, and RAISERROR carries the typed message at severity 16.
    EXPECT_EQ(d->ReglaValidacion(),
              " CREATE TRIGGER FMT_MA_CHOFERES_P_Edad ON [MA_CHOFERES]\r\n FOR INSERT, UPDATE AS \r\n"
              " IF NOT (SELECT P_Edad from Inserted )> 0\r\n RAISERROR ('La edad debe ser positiva',16,1)");
    Pulsa("GRABAR");
    EXPECT_FALSE(d->CampoNuevo);
    EXPECT_EQ(Campos(), (QStringList{"CODIGO", "NOMBRE", "P_Edad"}));
    // The comparison is strict, so 0 is refused, 3 is taken and an update to -3 is refused.
    EXPECT_TRUE(Refusa("INSERT INTO MA_CHOFERES (CODIGO, P_Edad) VALUES ('1', 0)"));
    EXPECT_FALSE(Refusa("INSERT INTO MA_CHOFERES (CODIGO, P_Edad) VALUES ('2', 3)"));
    EXPECT_TRUE(Refusa("UPDATE MA_CHOFERES SET P_Edad = -3"));
    // The stored field shows its rule; unticking it and saving removes it.
    Campo("P_Edad");
    EXPECT_TRUE(d->chkValida->isChecked());
    EXPECT_TRUE(forma->frmValida->isEnabled());
    EXPECT_TRUE(d->txtValidationRule->toPlainText().contains("RAISERROR ('La edad debe ser positiva'"));
    // Unticking and saving drops the trigger, and the -3 update then goes through.
    QTest::mouseClick(d->chkValida, Qt::LeftButton);
    Pulsa("GRABAR");
    EXPECT_FALSE(Refusa("UPDATE MA_CHOFERES SET P_Edad = -3"));
    Campo("P_Edad");
    EXPECT_FALSE(d->chkValida->isChecked());
    // Unlike a base field, a user field's box stays enabled with no rule.
    EXPECT_TRUE(d->chkValida->isEnabled());
    EXPECT_FALSE(forma->frmValida->isEnabled());
}

// A rule on a date column takes its value day first and compares dates: a
// row dated before it is refused, one dated after it taken.
TEST_F(DisenoCamposTest, ADateRuleRefusesAnEarlierDateAndTakesALaterOne) {
    Tabla("MA_CHOFERES");
    NuevoCampo("FechaRevision", "datetime");
    Regla(">=", "01/01/2024", "La revision debe ser de 2024 en adelante");
    EXPECT_TRUE(
        d->ReglaValidacion().contains(" IF NOT (SELECT P_FechaRevision from Inserted )>= '01/01/2024'\r\n"));
    Pulsa("GRABAR");
    EXPECT_FALSE(d->CampoNuevo);
    // 15/12/2023 is before 01/01/2024 and is refused; 15/01/2024 is taken.
    EXPECT_TRUE(Refusa("INSERT INTO MA_CHOFERES (CODIGO, P_FechaRevision) VALUES ('1', '15/12/2023')"));
    EXPECT_FALSE(Refusa("INSERT INTO MA_CHOFERES (CODIGO, P_FechaRevision) VALUES ('2', '15/01/2024')"));
    EXPECT_TRUE(Refusa("UPDATE MA_CHOFERES SET P_FechaRevision = '31/12/2023' WHERE CODIGO = '2'"));
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MA_CHOFERES WHERE P_FechaRevision = '15/01/2024'"), "1");
}

// A number column's rule value must be a number: "0 OR 1=1" is refused where
// it is generated and where it is saved, and nothing reaches the database; a
// number is taken, and a text (with its apostrophe) stays one quoted literal.
TEST_F(DisenoCamposTest, ANumberRuleTakesOnlyANumberAndATextStaysALiteral) {
    Tabla("MA_CHOFERES");
    QStringList enviadas;
    // Records every statement except selects, to prove that a refused rule sends no schema change.
    gConexion().Conexion()->SetStatementTrace([&](const QString& sql) {
        if (!sql.startsWith("select", Qt::CaseInsensitive)) enviadas << sql;
    });
    const QString aviso = "El valor de la regla debe ser un número para un campo de tipo int.";
    NuevoCampo("Edad", "int");
    dialogos->ExpectMsgBox(vbOK, aviso);
    Regla(">", "0 OR 1=1", "Edad no valida");
    // No rule text is built, and the value box keeps what was typed so it can be corrected.
    EXPECT_EQ(d->ReglaValidacion(), "");
    EXPECT_EQ(d->txtValor->text(), "0 OR 1=1");
    dialogos->ExpectMsgBox(vbOK, aviso);
    Pulsa("GRABAR");
    EXPECT_TRUE(d->CampoNuevo);
    gConexion().Conexion()->SetStatementTrace({});
    EXPECT_TRUE(enviadas.isEmpty()) << enviadas.join('\n').toStdString();
    EXPECT_FALSE(gConexion().ExisteCampo("MA_CHOFERES", "P_Edad"));
    // No column and no FMT_ trigger exist in the embedded database's catalogue.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'FMT_%'"), "0");

    Escribe(d->txtValor, "18");
    QTest::mouseClick(d->cmdGenerar, Qt::LeftButton);
    EXPECT_TRUE(d->ReglaValidacion().contains(" IF NOT (SELECT P_Edad from Inserted )> 18\r\n"));
    Pulsa("GRABAR");
    EXPECT_FALSE(d->CampoNuevo);
    // With "> 18", the value 18 itself is refused and 30 is taken.
    EXPECT_TRUE(Refusa("INSERT INTO MA_CHOFERES (CODIGO, P_Edad) VALUES ('1', 18)"));
    EXPECT_FALSE(Refusa("INSERT INTO MA_CHOFERES (CODIGO, P_Edad) VALUES ('2', 30)"));

    NuevoCampo("Apodo", "nvarchar", "30");
    Regla("<>", "O'Neil", "Apodo reservado");
    // For a text field the value is quoted and its apostrophe doubled, so O'Neil stays one
    // literal.
    EXPECT_TRUE(d->ReglaValidacion().contains(")<> 'O''Neil'\r\n"));
    Pulsa("GRABAR");
    EXPECT_TRUE(Refusa("INSERT INTO MA_CHOFERES (CODIGO, P_Edad, P_Apodo) VALUES ('3', 30, 'O''Neil')"));
    EXPECT_FALSE(Refusa("INSERT INTO MA_CHOFERES (CODIGO, P_Edad, P_Apodo) VALUES ('4', 30, 'O')"));
}

TEST_F(DisenoCamposTest, TheTypeTextAndSizeMakeTheColumn) {
    Tabla("MA_VEHICULOS");
    const struct {
        const char* nombre;
        const char* tipo;
        const char* tamano;
        const char* columna;
    } casos[] = {{"Color", "nvarchar", "30", "P_Color"},
                 {"Tono", "NVARCHAR", "30", "P_Tono"},
                 {"P_Marca", "nvarchar(50)", "", "P_P_Marca"},
                 {"Peso", "decimal(12,2)", "", "P_Peso"}};
    for (const auto& c : casos) {
        NuevoCampo(c.nombre, c.tipo, c.tamano);
        Pulsa("GRABAR");
        EXPECT_TRUE(Campos().contains(c.columna)) << c.columna;
    }
    // The recorded size follows the size box for P_Tono (30) and the type text for P_P_Marca (50).
    EXPECT_EQ(
        Valor("SELECT character_octet_length FROM qz_documentador WHERE table_name = 'MA_VEHICULOS' AND "
              "column_name = 'P_Tono'"),
        "30");
    EXPECT_EQ(
        Valor("SELECT character_octet_length FROM qz_documentador WHERE table_name = 'MA_VEHICULOS' AND "
              "column_name = 'P_P_Marca'"),
        "50");
    // A 31-character value is one too long for the 30 given to P_Color.
    EXPECT_TRUE(
        Refusa("INSERT INTO MA_VEHICULOS (CODIGO, P_Color) VALUES ('1', '" + QString(31, 'x') + "')"));
}

TEST_F(DisenoCamposTest, NamesWithABlankOrASemicolonAreRefusedAndNothingIsSent) {
    Tabla("MA_VEHICULOS");
    const QStringList antes = Campos();
    QStringList enviadas;
    gConexion().Conexion()->SetStatementTrace([&](const QString& sql) {
        if (!sql.startsWith("select", Qt::CaseInsensitive)) enviadas << sql;
    });
    // A blank, a semicolon and an empty name each raise the same message. Each keeps new-field
    // mode, so the name can be corrected.
    for (const char* nombre : {"a b", "a;DROP TABLE MA_CUENTAS", ""}) {
        NuevoCampo(nombre, "int");
        dialogos->ExpectMsgBox(vbOK,
                               "El nombre de campo no puede contener espacion ni caracteres especiales");
        Pulsa("GRABAR");
        EXPECT_TRUE(d->CampoNuevo) << "the field can be mended";
    }
    // A size that would close the type and add clauses is refused as an invalid type.
    NuevoCampo("Ancho", "nvarchar", "30) NOT NULL --");
    dialogos->ExpectMsgBox(vbOK, "El tipo de dato no es válido");
    Pulsa("GRABAR");
    gConexion().Conexion()->SetStatementTrace({});
    EXPECT_TRUE(enviadas.isEmpty()) << enviadas.join('\n').toStdString();
    Pulsa("CANCELAR");
    EXPECT_EQ(Campos(), antes);
}

TEST_F(DisenoCamposTest, AFieldAddedToTheAccountsShowsInTheirView) {
    Tabla("MA_CUENTAS");
    NuevoCampo("Rubro", "nvarchar", "20");
    Pulsa("GRABAR");
    // A field added to MA_CUENTAS also shows in the SS_MA_CUENTAS view.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM INFORMATION_SCHEMA.VIEWS WHERE TABLE_NAME = 'SS_MA_CUENTAS'"), "1");
    EXPECT_FALSE(Refusa("SELECT P_Rubro FROM SS_MA_CUENTAS"));
    // A failed save goes to the reporter and leaves new-field mode as it was.
    NuevoCampo("Rubro", "nvarchar", "20");
    dialogos->ExpectMsgBox(vbAbort);
    Pulsa("GRABAR");
    EXPECT_TRUE(dialogos->Shown().back().title.contains("GrabaCampoPersonalizado"));
    EXPECT_TRUE(d->CampoNuevo);
}

TEST_F(DisenoCamposTest, TheScriptIsWrittenAndTheTableAndListStayAsTheyWere) {
    // A fixed time makes the script file's name predictable.
    SetClock([] { return QDateTime(QDate(2024, 5, 2), QTime(9, 5, 7)); });
    Tabla("V_MA_MANTENIMIENTOS");
    const QStringList antes = Campos();
    Campo("Zona");
    // BORRAR on Zona writes a rebuild script instead of changing the table.
    Pulsa("BORRAR");
    QFile script(carpeta.File("ScriptMant957.TXT"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const QByteArray texto = script.readAll();
    // The script rebuilds through a Tmp_ copy inside one transaction, leaves Zona out and keeps
    // the other columns with their types.
    EXPECT_TRUE(texto.startsWith("BEGIN TRANSACTION\r\nGO\r\nCREATE TABLE dbo.Tmp_V_MA_MANTENIMIENTOS\r\n"));
    EXPECT_TRUE(texto.endsWith("GO\r\nCOMMIT\r\n\r\n\r\n"));
    EXPECT_FALSE(texto.contains(" Zona")) << "the removed column";
    EXPECT_TRUE(texto.contains("    Aceite nvarchar(4) NULL,\r\n"));
    // The list, its selection and the real columns are all left as they were.
    EXPECT_EQ(Campos(), antes);
    EXPECT_EQ(d->lstFields->currentRow(), 0);
    EXPECT_EQ(gConexion().ColumnasTabla("V_MA_MANTENIMIENTOS"), antes);
}

}  // namespace
}  // namespace qz::test
