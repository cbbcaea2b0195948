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
    if (ShowModal(dlg) != QDialog::Accepted) return false;
    login.Servidor = dlg.txtServidor->text().trimmed();
    login.BaseDeDatos = dlg.txtBaseDeDatos->text().trimmed();
    login.Usuario = dlg.txtUsuario->text().trimmed();
    login.Password = dlg.txtPassword->text();
    return true;
}

}  // namespace qz
