#pragma once
// The IN86 checks of the other registers (accounting entries, foreign trade, inputs per product, inventory, participants, titles, payroll).
#include "checks/in86/ConferenciaIN86.h"

namespace vexqz::checks {

DefinicaoIN86 definicaoCTBLanc();
DefinicaoIN86 definicaoCexExp();
DefinicaoIN86 definicaoCexImp();
DefinicaoIN86 definicaoEstPro();
DefinicaoIN86 definicaoEstInv();
// The stock situation as the inventory report prints it ("" for an invalid code).
QString situacaoEstoque(const QString& codigo);
DefinicaoIN86 definicaoTEmp();
// Payables (pagar) or receivables.
DefinicaoIN86 definicaoTitulos(bool pagar);
QString mensagemTipoOperacao(const QString& tipo, bool pagar);
DefinicaoIN86 definicaoFolha();
// The row faults of a payroll line, joined.
QString mensagemFolha(const QString& tipoFolha, const QString& indicadorPD, const QString& indicadorIRRF);
// A participant's CNPJ/CPF and CEP as the participant check shows them.
QString cnpjCpfParticipante(const QString& valor);
QString cepParticipante(const QString& cep);

class frmConQZCTBLanc : public JanelaIN86 {
public:
    explicit frmConQZCTBLanc(QWidget* parent = nullptr) : JanelaIN86(definicaoCTBLanc(), parent) {}
};

class frmConQZExp : public JanelaIN86 {
public:
    explicit frmConQZExp(QWidget* parent = nullptr) : JanelaIN86(definicaoCexExp(), parent) {}
};
class frmConQZImp : public JanelaIN86 {
public:
    explicit frmConQZImp(QWidget* parent = nullptr) : JanelaIN86(definicaoCexImp(), parent) {}
};
class frmConQZPro : public JanelaIN86 {
public:
    explicit frmConQZPro(QWidget* parent = nullptr) : JanelaIN86(definicaoEstPro(), parent) {}
};
class frmConQZInv : public JanelaIN86 {
public:
    explicit frmConQZInv(QWidget* parent = nullptr) : JanelaIN86(definicaoEstInv(), parent) {}
};
class frmConQZTEmp : public JanelaIN86 {
public:
    explicit frmConQZTEmp(QWidget* parent = nullptr) : JanelaIN86(definicaoTEmp(), parent) {}
};
class frmConQZTituCP : public JanelaIN86 {
public:
    explicit frmConQZTituCP(QWidget* parent = nullptr) : JanelaIN86(definicaoTitulos(true), parent) {}
};
class frmConQZTituCR : public JanelaIN86 {
public:
    explicit frmConQZTituCR(QWidget* parent = nullptr) : JanelaIN86(definicaoTitulos(false), parent) {}
};
class frmConQZFolFPag : public JanelaIN86 {
public:
    explicit frmConQZFolFPag(QWidget* parent = nullptr) : JanelaIN86(definicaoFolha(), parent) {}
};

}  // namespace vexqz::checks
