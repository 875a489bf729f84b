#pragma once
// The field conventions every window follows: focus colours and the hint line, the button
// states around writes and queries, window scaling, F1 help, and the queued Enter of the
// look-ups (EnviaTecla, platform/Keys.h).
#include <QColor>
#include <QString>

#include "platform/Keys.h"

class QLineEdit;
class QWidget;

namespace vexqz {

// Dark blue of the field with the focus, black of the others.
inline const QColor kCorFoco(0, 0, 192);
inline const QColor kCorSemFoco(0, 0, 0);

// The field's text turns dark blue; the hint (even a blank one) goes into the label
// `lblComentário` of the field's window; a text box is right-trimmed (unless it is the first
// of its window's tab order) and then wholly selected; a masked box is wholly selected.
// The tab order is the widget's "TabIndex" property when set, else its place in the focus chain.
void RecebeFoco(QWidget* controle, const QString& dica);
// A numeric field (an extension, a partner code, a postal code): it takes digits only,
// typed or pasted, up to its maximum length.
void SoDigitos(QLineEdit* campo);
// The field's text turns black; the hint line stays.
void PerdeFoco(QWidget* controle);

// Buttons found by objectName among the window's children; a name the window lacks is skipped.
void DesabilitaBotoesManutencao(QWidget* janela);  // cmdIncluir, cmdAlterar, cmdExcluir
// cmdLimpar and cmdFim; with flag "S" also cmdAnterior and cmdPróximo.
void HabilitaBotoesLimparFim(QWidget* janela, const QString& flag);
void DesabilitaBotoesLimparFim(QWidget* janela, const QString& flag);
// cmdConsultar, cmdImprimir and cmdGeraArq; the flag has no effect.
void HabilitaBotoesConsulta(QWidget* janela, const QString& flag = {});
void DesabilitaBotoesConsulta(QWidget* janela, const QString& flag = {});

// Scaling to the screen is done by the windows' layouts; the answer is what the callers keep
// as their "scaled" flag: true at once when gAjustaResolucao is "N"; false
// when the screen is exactly 1024 x 796 (the design size: nothing to scale); true otherwise.
bool RemontaTela(QWidget* janela);

// F1: opens the help file of a function code from the HELP folder beside the program. A blank
// code, no HELP folder or no file of that code: nothing. A file the desktop cannot open: the
// standard error box with the context "Erro na Instalação do Aplicativo".
void AbreAjuda(const QString& codigo);

}  // namespace vexqz
