// The field checks of the equipment form: one box by its column, or every box
// before a save.
#include <QCheckBox>
#include <QLabel>

#include "equipment/EquiposAlmacen.h"
#include "equipment/EquiposLogica.h"
#include "equipment/ValoresPersonalizados.h"
#include "equipment/frmMa_Equipos.h"
#include "maintenance/ProgramaAlmacen.h"
#include "platform/controls/ClsControles.h"
#include "platform/controls/FlexGrid.h"
#include "platform/controls/ListView.h"
#include "platform/controls/SSTab.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/LecturaSQL.h"
#include "platform/services/Textos.h"
#include "startup/ErrorLog.h"
#include "startup/Formatos.h"
#include "startup/ValorColumna.h"

namespace qz {
namespace {

// A code-table box: its label takes the description; a code the table lacks fails.
QString ValidaTabla(QLabel& etiqueta, const QString& valor, const char* tabla, const char* columna,
                    const char* mensaje) {
    etiqueta.clear();
    if (valor.isEmpty()) return QString();
    etiqueta.setText(EquiposAlmacen(gConexion())
                         .Descripcion(QString::fromLatin1(tabla), valor, QString::fromLatin1(columna)));
    return etiqueta.text().trimmed().isEmpty() ? QString::fromUtf8(mensaje) : QString();
}

// A value its column cannot hold, by the name the user knows the field by.
QString MensajeValor(const QString& campo, const QString& debeSer) {
    return QString::fromUtf8(" El valor del campo \"%1\" debe ser %2!").arg(campo, debeSer);
}

// What the box's text must be to fit the row's column it is bound to, by the
// column's type in the record set; "" when it fits or the box carries no
// column of the row (the filters).
QString ValorQueNoCabe(ado::Recordset* registro, const QString& columna, const QString& valor) {
    QString debeSer;
    PasaPorAlto([&] {
        if (registro && registro->HasField(columna))
            debeSer = TipoQueNoCabe(registro->Fields(columna).Type(), valor);
    });
    return debeSer;
}

// The boxes that count hours, kilometres, units, months or repetitions.
const char* const kCuentanDesdeCero[] = {
    "CANTIDAD",           "MesesGarantia", "HsActuales", "HsSemanales",           "HsMantenimiento",
    "HsMantenimientoEsp", "Repeticiones",  "Cada",       "KMUltimoMantenimiento", "KMMantenimiento"};

// What a number below zero in such a box must be instead; "" for any other value or box.
QString NegativoQueNoCabe(const QString& dataField, const QString& valor) {
    const std::optional<double> numero = LeeNumero(valor);
    if (!numero || *numero >= 0) return QString();
    for (const char* columna : kCuentanDesdeCero)
        if (EsIgual(dataField, columna)) return QString::fromUtf8("un número mayor o igual a cero");
    return QString();
}

}  // namespace

void frmMa_Equipos::CampoValida(int Index, CampoTexto& Texto) {
    HayError = false;
    CampoTexto& campo = (*TxtFields)(Index);
    const QString valor = campo.Text().trimmed();
    const QString& df = campo.DataField;
    QString mensaje;
    try {
        if (EsIgual(df, "Codigo")) {
            if (valor.isEmpty())
                mensaje = QString::fromUtf8(" Debe informar el Código!");
            else
                ValidaCodigo();
            // A No to replacing another stored equipment was its own question: no box follows it.
            if (HayError && mensaje.isEmpty()) {
                PasaPorAlto([&] { campo.SetFocus(); });
                return;
            }
        } else if (EsIgual(df, "IDMANTENIMIENTO")) {
            mensaje = ValidaPrograma(valor);
        } else if (EsIgual(df, "ACEITE")) {
            mensaje = ValidaAceite(valor);
        } else if (EsIgual(df, "CUENTA2") && Grabando) {
            // The data sheet's filter is no part of the record: the save's check
            // leaves the labels with the record's customer.
        } else if (EsIgual(df, "CUENTA") || EsIgual(df, "CUENTA2")) {
            LblCuenta->setText(
                valor.isEmpty()
                    ? QStringLiteral("..")
                    : EquiposAlmacen(gConexion()).Descripcion(QStringLiteral("MA_CUENTAS"), valor, "CODIGO"));
            LblCuenta2->setText(LblCuenta->text());
        } else if (EsIgual(df, "IDTIPO")) {
            mensaje = ValidaTabla(*lblDesc[0], valor, "V_TA_TIPOARTICULO", "IDTIPO",
                                  " Codigo de Marca Inexistente!");
        } else if (EsIgual(df, "IDFAMILIA")) {
            mensaje = ValidaTabla(*lblDesc[1], valor, "V_TA_FAMILIAS", "IDFAMILIA",
                                  " Codigo de Familia Inexistente!");
        } else if (EsIgual(df, "Matricula") || EsIgual(df, "Serie")) {
            mensaje = ValidaMatriculaSerie(campo, valor);
        } else if (EsIgual(campo.Tag, "FECHA")) {
            mensaje = ValidaFecha(campo, valor);
        } else if (const QString debeSer = ValorQueNoCabe(RsEquipos.get(), df, valor); !debeSer.isEmpty()) {
            // A number the column cannot hold would reach the database and come back as its error.
            mensaje = MensajeValor(RotuloCampo(campo.Index), debeSer);
        } else if (const QString negativo = NegativoQueNoCabe(df, valor); !negativo.isEmpty()) {
            mensaje = MensajeValor(RotuloCampo(campo.Index), negativo);
        }
    } catch (...) {
        // A failing query counts as a failed check, so no save goes on past it.
        mensaje = AsVbError(std::current_exception()).Description;
        HayError = true;
    }
    if (!mensaje.isEmpty()) HayError = true;
    if (!HayError) {
        if (!Texto.Tag.isEmpty()) VerRelacion();
        return;
    }
    MsgBox(mensaje, vbInformation | vbOKOnly, QStringLiteral("Aviso al operador..."));
    PasaPorAlto([&] { campo.SetFocus(); });
}

QString frmMa_Equipos::ValidaPrograma(const QString& valor) {
    if (valor.isEmpty()) {
        lblDesc[3]->setText(QStringLiteral("..."));
        return QString();
    }
    lblDesc[3]->setText(EquiposAlmacen(gConexion())
                            .Descripcion(QStringLiteral("MA_PROGRAMACION_MANTENIMIENTO"), valor, "CODIGO"));
    if (gConexion().BuscarRegistro(QStringLiteral("MA_PROGRAMACION_MANTENIMIENTO"), valor,
                                   QStringLiteral("CODIGO"), nullptr, kClaveTexto, QString(), true))
        return QString();
    lblDesc[3]->setText(QStringLiteral("..."));
    return QString::fromUtf8(" Codigo de Programación inexistente!");
}

QString frmMa_Equipos::ValidaAceite(const QString& valor) {
    lblDesc[2]->clear();
    if (!valor.isEmpty()) {
        lblDesc[2]->setText(
            EquiposAlmacen(gConexion()).Descripcion(QStringLiteral("V_TA_TIPOACEITES"), valor, "CODIGO"));
        if (lblDesc[2]->text().trimmed().isEmpty()) {
            lblDesc[2]->setText(QStringLiteral("..."));
            return QStringLiteral(" Codigo de Aceite Inexistente!");
        }
    }
    if (!Grabando) OfreceProgramaAceite(valor);
    return QString();
}

bool frmMa_Equipos::AvisoNuevo(const QString& dataField, const QString& valor) {
    const QString aviso = dataField.toUpper() + QLatin1Char('\x1f') + valor;
    if (aviso == avisoHecho_) return false;
    avisoHecho_ = aviso;
    return true;
}

void frmMa_Equipos::OfreceProgramaAceite(const QString& valor) {
    const std::optional<QString> ofrecido = ProgramaAlmacen(gConexion()).ProgramaDeAceite(valor);
    if (!ofrecido || !AvisoNuevo(QStringLiteral("ACEITE"), valor)) return;
    const int respuesta =
        MsgBox(QString::fromUtf8("El tipo de aceite seleccionado contiene una programación de "
                                 "mantenimiento aplicada. ¿Desea asignarlo al equipo?"),
               vbInformation | vbYesNo | vbDefaultButton1, kTituloAviso);
    if (respuesta != vbYes) return;
    const QString programa = *ofrecido;
    const ado::ConnectionPtr conexion = gConexion().Conexion();
    conexion->errors().Clear();
    // The box takes the programme only when the update was stored; a failure is
    // shown as the connection tells it and goes to the error log. The
    // programme it stored in the equipment on show is the form's own write.
    StepResult asignado = StepResult::Leave;
    const auto dejado = [&](const QString&, const QVariant& valor) {
        return gUtil().ValorATexto(valor).trimmed() == programa.trimmed();
    };
    EscribePropio(
        ColumnasProgramaAceite(),
        [&] {
            asignado = RunStep(
                [&] {
                    EquiposAlmacen(gConexion()).AsignaPrograma(programa, (*TxtFields)(0).Text());
                    if (const auto e = PrimerError(gConexion()))
                        throw VbError(e->Number, e->Description, e->Source, e->NativeError);
                },
                [&](const VbError& e) {
                    const auto primero = PrimerError(gConexion());
                    const QString texto = primero ? primero->Description : e.Description;
                    const int respuesta = MsgBox(texto, vbOKOnly, QString());
                    EscribeLineaQzErr(QStringLiteral("OfreceProgramaAceite"), ErrorDialogText(e), respuesta);
                    return 0;
                });
            return asignado == StepResult::Done;
        },
        dejado);
    if (asignado != StepResult::Done) return;
    const int indice = gControles().IndiceCampo(QStringLiteral("idMantenimiento"), *TxtFields);
    (*TxtFields)(indice).SetText(programa);
    CampoValida(indice, (*TxtFields)(indice));
}

QString frmMa_Equipos::ValidaMatriculaSerie(const CampoTexto& campo, const QString& valor) {
    if (Grabando) {
        const bool ambosVacios = Campo(QStringLiteral("Matricula")).Text().trimmed().isEmpty() &&
                                 Campo(QStringLiteral("Serie")).Text().trimmed().isEmpty();
        return ambosVacios ? QString::fromUtf8(" Debe informar la Matrícula o el número de Serie ")
                           : QString();
    }
    if (valor.isEmpty()) return QString();
    const QString columna =
        EsIgual(campo.DataField, "Matricula") ? QStringLiteral("Matricula") : QStringLiteral("Serie");
    if (EquiposAlmacen(gConexion()).OtroEquipoConValor((*TxtFields)(0).Text(), columna, valor) &&
        AvisoNuevo(campo.DataField, valor))
        MsgBox(QStringLiteral("El dato ingresado ya existe!!!"), vbInformation, kTituloAviso);
    return QString();
}

// A text that is no date would be stored as Null over the stored date, and a
// day the database cannot hold be refused by a server at the write: both are
// refused here, by the field's name.
QString frmMa_Equipos::ValidaFecha(const CampoTexto& campo, const QString& valor) const {
    if (valor.isEmpty()) return QString();
    if (!EsFechaValida(valor))
        return QString::fromUtf8(" La fecha informada en \"%1\" no es válida!").arg(RotuloCampo(campo.Index));
    return FechaQueNoCabe(RotuloCampo(campo.Index), valor).value_or(QString());
}

bool frmMa_Equipos::ValidaPersonalizados() {
    for (int fila = 1; fila < MSFlexGrid1->Rows(); ++fila) {
        const QString nombre = MSFlexGrid1->TextMatrix(fila, 0).trimmed();
        const QString valor = MSFlexGrid1->TextMatrix(fila, 1);
        QString tipo;
        PasaPorAlto(
            [&] { tipo = TipoQueNoCabe(RsEquipos->Fields(QStringLiteral("P_") + nombre).Type(), valor); });
        if (tipo.isEmpty()) continue;
        HayError = true;
        MsgBox(MensajeValor(nombre, tipo), vbInformation | vbOKOnly, QStringLiteral("Aviso al operador..."));
        PasaPorAlto([&] {
            MSFlexGrid1->SetRow(fila);
            MSFlexGrid1->SetCol(1);
            MSFlexGrid1->SetFocus();
        });
        return false;
    }
    return true;
}

bool frmMa_Equipos::Datosvalidos() {
    HayError = false;
    for (CampoTexto* campo : TxtFields->Elementos()) {
        CampoValida(campo->Index, *campo);
        if (HayError) break;
    }
    if (!HayError) ValidaPersonalizados();
    if (!HayError) ValidaLargos();
    return !HayError;
}

long frmMa_Equipos::AnchoColumnaEquipo(const QString& columna) const {
    long ancho = 0;
    PasaPorAlto([&] {
        if (RsEquipos && RsEquipos->HasField(columna) &&
            gConexion().EsTexto(RsEquipos->Fields(columna).Type()))
            ancho = RsEquipos->Fields(columna).DefinedSize();
    });
    return ancho;
}

// Typing stops at a single-line box's column length; a location written over
// several lines, or a value set otherwise, could still be longer than its
// column: it is refused by name before the save writes anything.
bool frmMa_Equipos::ValidaLargos() {
    for (CampoTexto* campo : TxtFields->Elementos()) {
        const std::optional<QString> mensaje =
            TextoQueNoCabe(RotuloCampo(campo->Index), campo->Text(), AnchoColumnaEquipo(campo->DataField));
        if (!mensaje) continue;
        HayError = true;
        MsgBox(*mensaje, vbInformation | vbOKOnly, QStringLiteral("Aviso al operador..."));
        PasaPorAlto([&] { campo->SetFocus(); });
        return false;
    }
    // Files added one by one can together pass the column's length.
    if (const std::optional<QString> mensaje =
            TextoQueNoCabe(QStringLiteral("Archivos Relacionados"), ArchivosRelacionados(),
                           AnchoColumnaEquipo("Archivos"))) {
        HayError = true;
        MsgBox(*mensaje, vbInformation | vbOKOnly, QStringLiteral("Aviso al operador..."));
        PasaPorAlto([&] {
            SSTab1->setTab(1);
            LvwArchivos->setFocus();
        });
        return false;
    }
    for (int fila = 1; fila < MSFlexGrid1->Rows(); ++fila) {
        const QString nombre = MSFlexGrid1->TextMatrix(fila, 0).trimmed();
        const std::optional<QString> mensaje = TextoQueNoCabe(
            nombre, MSFlexGrid1->TextMatrix(fila, 1), AnchoColumnaEquipo(QStringLiteral("P_") + nombre));
        if (!mensaje) continue;
        HayError = true;
        MsgBox(*mensaje, vbInformation | vbOKOnly, QStringLiteral("Aviso al operador..."));
        PasaPorAlto([&] {
            MSFlexGrid1->SetRow(fila);
            MSFlexGrid1->SetCol(1);
            MSFlexGrid1->SetFocus();
        });
        return false;
    }
    return true;
}

}  // namespace qz
