#pragma once
// The IN86 goods-note checks: headers, lines, PIS/Pasep and Cofins complements of lines and
// withheld-tax complements of headers, of the company's own notes and of the notes issued by
// third parties.
#include "checks/in86/ConferenciaIN86.h"

namespace vexqz::checks {

DefinicaoIN86 definicaoNfPM();
DefinicaoIN86 definicaoNfPI();
DefinicaoIN86 definicaoNfPiC();
DefinicaoIN86 definicaoNfPmC();
DefinicaoIN86 definicaoNfTM();
DefinicaoIN86 definicaoNfTI();
DefinicaoIN86 definicaoNfTiC();
DefinicaoIN86 definicaoNfTmC();

// The windows (named as their menu entries open them).
class frmConQZNfPM : public JanelaIN86 {
public:
    explicit frmConQZNfPM(QWidget* parent = nullptr) : JanelaIN86(definicaoNfPM(), parent) {}
};
class frmConQZNfPI : public JanelaIN86 {
public:
    explicit frmConQZNfPI(QWidget* parent = nullptr) : JanelaIN86(definicaoNfPI(), parent) {}
};
class frmConQZNfPiC : public JanelaIN86 {
public:
    explicit frmConQZNfPiC(QWidget* parent = nullptr) : JanelaIN86(definicaoNfPiC(), parent) {}
};
class frmConQZNfPmC : public JanelaIN86 {
public:
    explicit frmConQZNfPmC(QWidget* parent = nullptr) : JanelaIN86(definicaoNfPmC(), parent) {}
};
class frmConQZNfTM : public JanelaIN86 {
public:
    explicit frmConQZNfTM(QWidget* parent = nullptr) : JanelaIN86(definicaoNfTM(), parent) {}
};
class frmConQZNfTI : public JanelaIN86 {
public:
    explicit frmConQZNfTI(QWidget* parent = nullptr) : JanelaIN86(definicaoNfTI(), parent) {}
};
class frmConQZNfTiC : public JanelaIN86 {
public:
    explicit frmConQZNfTiC(QWidget* parent = nullptr) : JanelaIN86(definicaoNfTiC(), parent) {}
};
class frmConQZNfTmC : public JanelaIN86 {
public:
    explicit frmConQZNfTmC(QWidget* parent = nullptr) : JanelaIN86(definicaoNfTmC(), parent) {}
};


// Shared by the own and third parties' windows.
namespace notas {
// The "VALIDA:" text: "VALIDA:" and the ticked boxes' texts, or one blank when none is ticked.
QString textoValida(const FiltrosConsulta& f, const QStringList& nomes, const QStringList& textos);
QString linhaCheia(const LinhaRelatorio& l);  // padded to the 155 columns
// The line windows (own: direction in column 0; third parties: participant).
QList<Coluna> colunasItens(bool terceiros);
QString selectItens(bool terceiros);
QStringList linhaNaturezaItens(const FlexGrid& g, int r);
// The PIS/Pasep and Cofins complement grid and its record lines.
QList<Coluna> colunasComplemento(bool terceiros);
QStringList linhasImpostoComplemento(const FlexGrid& g, int r, bool pis, bool divisao);
// The withheld-tax complement grid (own: with the rural contribution).
QList<Coluna> colunasRetidos(bool terceiros);
QStringList linhasRetidos(const FlexGrid& g, int r, int primeira, bool rural);
}  // namespace notas

}  // namespace vexqz::checks
