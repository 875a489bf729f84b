#pragma once
// The configurations of the complement registers of the note families: a register names
// what is its own (designated initializers of its configuration) and these complete it with
// what the complements of its family share: the note's total, the hints and messages that
// name the note, the header and line tables of its key.
#include "in86/frame/ComplementoItem.h"
#include "in86/frame/ComplementoRetidos.h"

namespace vexqz::in86 {

// The notes a complement belongs to.
enum class ComplementedNotes { Goods, Services };

// The withheld-tax complement c, completed where it says nothing: the family's total column
// and caption, the number hint, the messages, "Incluir/Alterar/Excluir complemento da <note>"
// on the buttons, the taxes withheld (goods notes: without the rural contribution) and, for
// goods notes, the model typed beside the key.
WithheldTaxConfig withheldTaxComplement(ComplementedNotes notes, WithheldTaxConfig c);

// The note type of a complement's key: the link (tipo its only option) and, once the window
// is built, offerNoteType on it: its list offers tipo, and Enter on any other type refuses it
// with the link's message in a box without icon, as the key's other refusals are not.
RegisterWindow::KeyField noteTypeLink(const QString& tipo);
void offerNoteType(RegisterWindow* janela, const QString& tipo);

// The PIS/Cofins complement c of the lines the key names: the key, its header and line
// tables and, for service notes, their total and the hints of number and line.
LineComplementConfig lineComplement(ChaveLinhaNota chave, LineComplementConfig c);

}  // namespace vexqz::in86
