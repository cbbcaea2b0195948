/*
 * A modal login form with server, database, user and password fields. Pide fills it from a request
 * and shows it through the installed dialog service. It loops until the typed data passes the
 * request's check or the user cancels, and writes the accepted values back only on success.
 */
#include "platform/controls/LoginDialog.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "platform/controls/BotonesDialogo.h"
#include "platform/controls/QtDialogService.h"

namespace qz {

LoginDialog::LoginDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LoginDialog"));
    setWindowTitle(QStringLiteral("Conexión a la base de datos"));
    auto* form = new QFormLayout(this);
    txtServidor = new QLineEdit(this);
    txtBaseDeDatos = new QLineEdit(this);
    txtUsuario = new QLineEdit(this);
    txtPassword = new QLineEdit(this);
    txtPassword->setEchoMode(QLineEdit::Password);
    txtServidor->setObjectName(QStringLiteral("txtServidor"));
    txtBaseDeDatos->setObjectName(QStringLiteral("txtBaseDeDatos"));
    txtUsuario->setObjectName(QStringLiteral("txtUsuario"));
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    form->addRow(QStringLiteral("Servidor:"), txtServidor);
    form->addRow(QStringLiteral("Base de datos:"), txtBaseDeDatos);
    form->addRow(QStringLiteral("Usuario:"), txtUsuario);
    form->addRow(QStringLiteral("Contraseña:"), txtPassword);
    form->addRow(BotonesAceptarCancelar(*this));
}

bool LoginDialog::Pide(SolicitudLogin& login) {
    LoginDialog dlg;
    dlg.txtServidor->setText(login.Servidor);
    dlg.txtBaseDeDatos->setText(login.BaseDeDatos);
    dlg.txtUsuario->setText(login.Usuario);
    dlg.txtPassword->setText(login.Password);
    for (;;) {
        if (ShowModal(dlg) != QDialog::Accepted) return false;
        // Works on a copy, so a rejected entry or a cancel leaves the caller's request untouched;
        // fields the form does not show carry over from it.
        SolicitudLogin escrito = login;
        escrito.Servidor = dlg.txtServidor->text().trimmed();
        escrito.BaseDeDatos = dlg.txtBaseDeDatos->text().trimmed();
        escrito.Usuario = dlg.txtUsuario->text().trimmed();
        // The password is taken as typed, spaces included; the other three fields are trimmed.
        escrito.Password = dlg.txtPassword->text();
        // With no check function any entry is accepted; a non-empty reason rejects it and the form
        // shows again.
        const QString motivo = login.Revisa ? login.Revisa(escrito) : QString();
        if (motivo.isEmpty()) {
            login = escrito;
            return true;
        }
        // Shown again with what was typed, to be mended.
        MsgBox(motivo, vbExclamation, QStringLiteral("Atención"));
    }
}

}  // namespace qz
