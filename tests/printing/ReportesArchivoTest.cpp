// Report files: the station row before the plain row, the four files of a row,
// and the fallbacks from the report's name with their warning.
#include <gtest/gtest.h>

#include <QFile>

#include "common/ScriptedDialogs.h"
#include "common/TempDb.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsEstacion.h"
#include "platform/services/LiteralesSQL.h"
#include "printing/ReportesArchivo.h"

namespace qz::test {
namespace {

// Fixture with a program database, an empty program folder and scripted dialogs; the helpers below
// write files and TA_REPORTES rows.
class ReportesArchivo : public ::testing::Test {
protected:
    ProgramDb db{true};
    TempFolder programa;
    ScopedDialogs dialogs;
    QString carpeta = programa.Path() + QLatin1Char('/');

    // Creates an empty file in the current carpeta, which SinFilaSeDerivaDelNombre points at a new
    // folder for each case.
    void Archivo(const QString& nombre) {
        QFile f(carpeta + nombre);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Inserts one TA_REPORTES row; omitted slots are stored as empty strings, and TextoSQL quotes
    // every value.
    void Fila(const QString& nombre, const QString& archivo, const QString& archivo2 = {},
              const QString& archivo3 = {}, const QString& archivo4 = {}) {
        gConexion().EjecutarSQL(
            QStringLiteral("INSERT INTO TA_REPORTES (NOMBRE, Archivo, Archivo2, Archivo3, Archivo4) "
                           "VALUES (%1, %2, %3, %4, %5)")
                .arg(TextoSQL(nombre), TextoSQL(archivo), TextoSQL(archivo2), TextoSQL(archivo3),
                     TextoSQL(archivo4)));
    }
    // Prefix of the station's own row: machine, bar, Windows user, bar. Prepended to a report name
    // it gives that station's row.
    static QString Estacion() {
        return gEstacion().NombreMaquina() + QLatin1Char('|') + gEstacion().UsuarioWindows() +
               QLatin1Char('|');
    }
    // Resolves a report name against the fixture's folder; archivos, when given, receives the four
    // resolved files.
    QString Nombre(const QString& nombre, const QString& llave, QStringList* archivos = nullptr) {
        return NombreReporte(nombre, llave, archivos, carpeta);
    }
};

// A key of one space counts as blank and selects the station row; the non-blank key "PC1|ANA"
// falls back to the plain row.
TEST_F(ReportesArchivo, LaFilaDeLaEstacionGanaSoloConLlaveEnBlanco) {
    Archivo("General.rpt");
    Archivo("Propio.rpt");
    Fila("FC-A", "General");
    Fila(Estacion() + "FC-A", "Propio");
    EXPECT_EQ(Nombre("FC-A", " "), carpeta + "Propio.rpt");
    EXPECT_EQ(Nombre("FC-A", "PC1|ANA"), carpeta + "General.rpt");
}

// The plain row's one file fills all four slots. With a station row, slot 1 comes from that row
// but slots 2 to 4 come from the report name, where FC-A leads to FC.RPT.
TEST_F(ReportesArchivo, LaFilaPlanaCopiaHaciaAdelanteYLaDeEstacionDerivaDelNombre) {
    Archivo("X.rpt");
    Archivo("FC.RPT");
    Fila("FC-A", "X");
    QStringList archivos;
    Nombre("FC-A", "", &archivos);
    EXPECT_EQ(archivos.join(';'), QStringList(4, carpeta + "X.rpt").join(';'));

    Fila(Estacion() + "FC-A", "X");
    Nombre("FC-A", "", &archivos);
    EXPECT_EQ(archivos.join(';'),
              QStringList({carpeta + "X.rpt", carpeta + "FC.RPT", carpeta + "FC.RPT", carpeta + "FC.RPT"})
                  .join(';'));
}

// A blank slot of the plain row repeats the slot before it, not the first one.
TEST_F(ReportesArchivo, LaFilaPlanaLlenaCadaHuecoConElArchivoAnterior) {
    struct Caso {
        const char* entradas[4];
        const char* esperados;
    } casos[] = {
        {{"A", "B", "", ""}, "A B B B"},
        {{"A", "", "C", ""}, "A A C C"},
        {{"A", "B", "", "D"}, "A B B D"},
        {{"A", "", "", "D"}, "A A A D"},
    };
    // Files A to D exist, so each slot resolves without a warning.
    for (const char* a : {"A", "B", "C", "D"}) Archivo(QString::fromLatin1(a) + ".rpt");
    for (const Caso& c : casos) {
        // Clears earlier rows so only the current case's row can match.
        gConexion().EjecutarSQL(QStringLiteral("DELETE FROM TA_REPORTES"));
        Fila("FC-A", c.entradas[0], c.entradas[1], c.entradas[2], c.entradas[3]);
        QStringList archivos;
        Nombre("FC-A", "", &archivos);  // no station row: the plain row
        QStringList esperados;
        for (const QString& e : QString::fromLatin1(c.esperados).split(' '))
            esperados << carpeta + e + ".rpt";
        EXPECT_EQ(archivos.join(';'), esperados.join(';')) << c.esperados;
    }
    EXPECT_TRUE(dialogs->Shown().empty());
}

// With no row for the name: FC-A.rpt is tried before FC.RPT, which comes from the part before the
// dash; FCC maps to CpteCompras.RPT, and the file name's case does not matter. The key "x" is not
// blank, so no station row is looked for.
TEST_F(ReportesArchivo, SinFilaSeDerivaDelNombre) {
    struct Caso {
        const char* nombre;
        const char* archivos;  // files present in the program folder
        const char* esperado;
    };
    const Caso casos[] = {
        {"FC-A", "FC-A.rpt FC.RPT", "FC-A.rpt"},
        {"FC-A", "FC.RPT", "FC.RPT"},
        {"NCFP-A", "NCFP.RPT", "NCFP.RPT"},
        {"FCC-A", "CpteCompras.RPT", "CpteCompras.RPT"},
        {"FC-A", "fc.rpt", "fc.rpt"},  // the name is found whatever its case
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new folder for each case keeps files from earlier cases from matching; the folder is
        // removed when this object leaves scope at the end of the iteration.
        TempFolder otra;
        carpeta = otra.Path() + QLatin1Char('/');
        for (const QString& a : QString::fromLatin1(c.archivos).split(' ')) Archivo(a);
        EXPECT_EQ(Nombre(c.nombre, "x"), carpeta + c.esperado);
    }
}

// With no row and no file, the warning shows an empty configured name (just ".rpt") and the result
// falls back to the name plus .rpt in the program folder.
TEST_F(ReportesArchivo, SinNingunArchivoAvisaYDevuelveElDelNombre) {
    dialogs->ExpectMsgBox(vbOK);
    EXPECT_EQ(Nombre("FC-A", "x"), carpeta + "FC-A.rpt");
    ASSERT_EQ(dialogs->Shown().size(), 1u);
    const ShownBox& box = dialogs->Shown().front();
    EXPECT_EQ(box.text, "No se encuentra el Archivo " + carpeta +
                            ".rpt (FC-A) por favor verifique la "
                            "configuración de Reportes\r\n Se tomara en su lugar el formulario " +
                            carpeta + "FC-A.rpt");
    EXPECT_EQ(box.style, vbCritical | vbOKOnly);
    EXPECT_EQ(box.title, "Aviso al Operador");
}

TEST_F(ReportesArchivo, UnArchivoConfiguradoQueFaltaAvisaEnCadaResolucion) {
    Archivo("FC-A.rpt");
    Fila("FC-A", "Falta");
    // Two warnings are scripted for the missing file named in the row, and the result then falls
    // back to FC-A.rpt.
    dialogs->ExpectMsgBox(vbOK, "Falta.rpt (FC-A)").ExpectMsgBox(vbOK, "Falta.rpt (FC-A)");
    QStringList archivos;
    EXPECT_EQ(Nombre("FC-A", "", &archivos), carpeta + "FC-A.rpt");
    // Elements 2-4 copy element 1 without a further warning.
    EXPECT_EQ(archivos.join(';'), QStringList(4, carpeta + "FC-A.rpt").join(';'));
}

// The lower-case name liqopg is resolved through the OPG-X row.
TEST_F(ReportesArchivo, LiqOpgTomaLaFilaDeOrdenDePago) {
    Archivo("Pago.rpt");
    Fila("OPG-X", "Pago");
    EXPECT_EQ(Nombre("liqopg", "x"), carpeta + "Pago.rpt");
}

// A file name with its extension and no folder lies beside the program, as
// the report layer reads it, wherever the program was started from.
TEST_F(ReportesArchivo, UnNombreConExtensionSinCarpetaSeBuscaEnLaDelPrograma) {
    // Rules out a match through the working folder, so a hit can only come from the program
    // folder.
    ASSERT_FALSE(QFile::exists("Propio.rpt"));  // not in the working folder
    Archivo("Propio.rpt");
    Fila("FC-A", "Propio.rpt");
    QStringList archivos;
    EXPECT_EQ(Nombre("FC-A", "", &archivos), carpeta + "Propio.rpt");
    EXPECT_EQ(archivos.join(';'), QStringList(4, carpeta + "Propio.rpt").join(';'));
    EXPECT_TRUE(dialogs->Shown().empty());
}

// A full path stored in the row is returned as it stands, even outside the program folder and with
// its upper-case extension.
TEST_F(ReportesArchivo, UnaRutaCompletaSeUsaTalCual) {
    TempFolder otra;
    QFile f(otra.File("Otro.RPT"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    Fila("RP_X", otra.File("Otro.RPT"));
    EXPECT_EQ(Nombre("RP_X", "x"), otra.File("Otro.RPT"));
}

}  // namespace
}  // namespace qz::test
