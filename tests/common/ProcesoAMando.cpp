/*
 * Forks a child that serves one-byte orders over a socket pair: each order gets one reply byte
 * from the handler, or 'x' when the handler throws. Manda sends, Respuesta reads, and Pide does
 * both; a reply of 0 means none came. Termina asks the child to end and reaps it; the destructor
 * kills and reaps a child still running.
 */
#include "common/ProcesoAMando.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qz::test {
namespace {

// This byte ends the child, so it can never be an order.
constexpr char kTermina = '.';

// A socket, not a pipe: a byte sent to a child that died fails instead of
// raising SIGPIPE in the test.
bool Envia(int fd, char byte) {
    return ::send(fd, &byte, 1, MSG_NOSIGNAL) == 1;
}

bool Recibe(int fd, char& byte) {
    return ::recv(fd, &byte, 1, 0) == 1;
}

[[noreturn]] void Atiende(const std::function<char(char)>& atiende, int fd) {
    char orden = 0;
    // A closed or failing socket also ends the child, with status 0.
    while (Recibe(fd, orden) && orden != kTermina) {
        char respuesta = 'x';
        try {
            respuesta = atiende(orden);
        } catch (...) {
        }
        // The parent is gone: the child ends with status 2.
        if (!Envia(fd, respuesta)) ::_exit(2);
    }
    ::_exit(0);
}

}  // namespace

ProcesoAMando::ProcesoAMando(const std::function<char(char)>& atiende) {
    int par[2];
    // Without a socket pair, no child is started.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, par) != 0) return;
    hijo_ = ::fork();
    if (hijo_ == 0) {
        ::close(par[0]);
        Atiende(atiende, par[1]);
    }
    ::close(par[1]);
    fd_ = par[0];
}

ProcesoAMando::~ProcesoAMando() {
    if (hijo_ > 0) {
        ::kill(hijo_, SIGKILL);
        ::waitpid(hijo_, nullptr, 0);
    }
    if (fd_ >= 0) ::close(fd_);
}

char ProcesoAMando::Pide(char orden) {
    return Manda(orden) ? Respuesta() : 0;
}

bool ProcesoAMando::Manda(char orden) {
    return hijo_ > 0 && Envia(fd_, orden);
}

char ProcesoAMando::Respuesta() {
    char respuesta = 0;
    // A handler that answers 0 cannot be told apart from no answer.
    if (hijo_ <= 0 || !Recibe(fd_, respuesta)) return 0;
    return respuesta;
}

bool ProcesoAMando::Termina() {
    if (hijo_ <= 0) return false;
    const bool dicho = Envia(fd_, kTermina);
    int estado = 0;
    const bool espero = ::waitpid(hijo_, &estado, 0) == hijo_;
    // Cleared so the destructor does not signal a reaped pid.
    hijo_ = -1;
    return dicho && espero && WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

}  // namespace qz::test
