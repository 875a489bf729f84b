#pragma once
// The parameter a text import of the fixed assets, employees or payroll takes from its
// window: the calendar year (txtAno) or the unit (txtUnidade, with its name and F2 look-up).
// Each is checked on Enter and again before a run, and gives the column it fills in every
// row written.
#include "frame/Fields.h"
#include "in86/frame/ImportacaoTextoIN86.h"

class QLineEdit;
class QWidget;

namespace vexqz::in86 {

void ParametroAno(JanelaImportacaoTexto* janela);
void ParametroUnidade(JanelaImportacaoTexto* janela);
// A text import window whose rows all go to the unit it asks for.
QWidget* unitTextImport(const QString& nome, const QString& titulo, LayoutImportacao layout);

// The unit typed: blank or missing refused; padded to 8 in place. Answers the warning, or
// empty with the unit's name in nome.
QString ValidaUnidadeEmpresa(QString& unidade, QString* nome);
// F2 in a unit field: "Selecione uma Unidade" over the company's units; the code chosen is
// written into unidade and Enter follows.
void ConsultaUnidadeEmpresa(QWidget* janela, QLineEdit* unidade);
// The unit field reached as the first link of a key: blank, it takes the company's first
// unit; the focus goes to it with its text selected, so that what is typed replaces it.
void FocaUnidade(QWidget* unidade);
// The unit as the first link of a register's key (txtUnidade): checked by ValidaUnidadeEmpresa,
// its name (empty when refused) handed to showName; F2 lists the company's units.
KeyField unitKeyLink(std::function<void(const QString& nome)> showName);

}  // namespace vexqz::in86
