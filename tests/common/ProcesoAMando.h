#pragma once
// A program beside the test that does one step at a time when told: a child
// process (forked, it runs no test) that reads an order (one byte), does it
// and answers with one byte, until told to end. Stations and other programs
// on one database file are kept each at its step while the test puts a file
// in place between them.
#include <sys/types.h>

#include <functional>

namespace qz::test {

class ProcesoAMando {
public:
    // Answers each order with what `atiende` returns; a failure it lets out
    // answers 'x'. The child keeps what it opened between orders.
    explicit ProcesoAMando(const std::function<char(char orden)>& atiende);
    // Ends the child if it still runs (killed: it closes nothing).
    ~ProcesoAMando();
    ProcesoAMando(const ProcesoAMando&) = delete;
    ProcesoAMando& operator=(const ProcesoAMando&) = delete;

    // The child's answer; 0 when it no longer answers (it died).
    char Pide(char orden);
    // The same in two halves, for a parent that goes on while the step
    // waits: the order sent (false when the child is gone), then its answer.
    bool Manda(char orden);
    char Respuesta();
    pid_t Pid() const { return hijo_; }
    // Tells the child to end without closing anything more (each step closes
    // what it means to) and waits; true when it ended by itself.
    bool Termina();

private:
    pid_t hijo_ = -1;
    int fd_ = -1;  // the parent's end of the socket pair
};

}  // namespace qz::test
