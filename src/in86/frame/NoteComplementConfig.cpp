/*
 * Completes the configurations of the note complement registers and holds the note type of their
 * key to one option. withheldTaxComplement fills what the caller left empty, while lineComplement
 * sets the key and its tables over whatever was there. The note type is checked twice with the
 * same message: by the validator of noteTypeLink and, on Enter, by the event filter that
 * offerNoteType puts on the field.
 */
#include "in86/frame/NoteComplementConfig.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "in86/auxiliary/RegistroAuxiliar.h"
#include "in86/goods_notes/GoodsNoteGateway.h"
#include "in86/service_notes/ServiceNoteGateway.h"
#include "platform/DialogService.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {

// An empty text counts as not given, so a caller cannot ask for an empty caption or message.
void seVazio(QString& campo, const QString& valor) {
    if (campo.isEmpty()) campo = valor;
}

const QString kTipoInvalido = u"Tipo de Nota inválido, deverá ser uma das opções oferecidas."_s;

// Refuses, on Enter, a note type other than the one accepted, before the key's own check.
class RecusaTipoNota : public QObject {
public:
    // The field is the filter's parent and deletes it, so nobody has to keep the pointer.
    RecusaTipoNota(QLineEdit* campo, QWidget* janela, QString tipo)
        : QObject(campo), m_janela(janela), m_tipo(std::move(tipo)) {
        campo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return QObject::eventFilter(o, e);
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        auto* campo = static_cast<QLineEdit*>(o);
        // Only the first character typed counts, as in the link's validator, so tipo must be a
        // single character: for "1", the text "1 - x" passes and "2" is refused.
        if ((tecla != Qt::Key_Return && tecla != Qt::Key_Enter) || campo->text().trimmed().left(1) == m_tipo)
            return QObject::eventFilter(o, e);
        DialogService::instance().message(m_janela, kTipoInvalido, MsgIcon::None);
        campo->setFocus();
        // Answering true ends the key press here, so the field and the filters after this one do
        // not see the Enter.
        return true;
    }

private:
    QWidget* m_janela;
    QString m_tipo;
};

}  // namespace

RegisterWindow::KeyField noteTypeLink(const QString& tipo) {
    return {.name = u"txtTipoNota"_s, .label = u"Tipo de Nota"_s, .column = u"TIPO"_s, .width = 1, .pad = Pad::Blank,
            .hint = u"Informe o Tipo de Nota conforme opções."_s, .blankMessage = {},
            .validator = [tipo](QString& v) {
                // The value is rewritten in place, so what goes on from here is the single
                // character and not the whole text typed.
                v = v.trimmed().left(1);
                return v == tipo ? QString() : kTipoInvalido;
            }};
}

void offerNoteType(RegisterWindow* janela, const QString& tipo) {
    auto* campo = qobject_cast<QLineEdit*>(janela->controle(u"txtTipoNota"_s));
    if (!campo) return;
    ofereceOpcoes(campo, {tipo});
    // Qt runs the filter installed last first, so creating this one on a window already built puts
    // it ahead of the filters the field has by then.
    new RecusaTipoNota(campo, janela, tipo);
}

WithheldTaxConfig withheldTaxComplement(ComplementedNotes notes, WithheldTaxConfig c) {
    const bool servicos = notes == ComplementedNotes::Services;
    const QString nota = servicos ? u"Nota Fiscal de Serviço"_s : u"Nota Fiscal"_s;
    seVazio(c.totalColumn, servicos ? u"VALORTOTALSERV"_s : u"VALORTOTALMERC"_s);
    seVazio(c.totalLabel, servicos ? u"Valor do Serviço"_s : u"Valor Total das Mercadorias"_s);
    // SoSerie counts as nothing said: a goods register that gives it on purpose also ends with
    // Digitado.
    if (!servicos && c.model == WithheldTaxConfig::Modelo::SoSerie) c.model = WithheldTaxConfig::Modelo::Digitado;
    seVazio(c.numberHint, u"Informe o Número da %1."_s.arg(nota));
    seVazio(c.notFoundMessage, u"Número de Nota não cadastrado, verifique e corrija"_s);
    seVazio(c.excessMessage, u"Valor excede ao total informado na %1, verifique e corrija"_s.arg(nota));
    seVazio(c.includeHint, u"Incluir complemento da "_s + nota);
    seVazio(c.changeHint, u"Alterar complemento da "_s + nota);
    seVazio(c.deleteHint, u"Excluir complemento da "_s + nota);
    if (c.taxes.isEmpty()) c.taxes = servicos ? ImpostosRetidosServicos() : ImpostosRetidosMercadorias(false);
    seVazio(c.deleteFailedMessage, u"Complemento não foi excluído, verifique e corrija."_s);
    return c;
}

LineComplementConfig lineComplement(ChaveLinhaNota chave, LineComplementConfig c) {
    c.lineKey = chave;
    // The configuration keeps addresses, not copies, so the gateways' tables must outlive it.
    // There is no default: a new ChaveLinhaNota value needs its own case, or header and lines stay
    // as the caller gave them.
    switch (chave) {
    case ChaveLinhaNota::Propria:
        c.header = &GoodsNoteGateway::ownHeaders(), c.lines = &GoodsNoteGateway::ownLines();
        break;
    case ChaveLinhaNota::Terceiros:
        c.header = &GoodsNoteGateway::thirdPartyHeaders(), c.lines = &GoodsNoteGateway::thirdPartyLines();
        break;
    case ChaveLinhaNota::ServicoPropria:
        c.header = &ServiceNoteGateway::ownHeaders(), c.lines = &ServiceNoteGateway::ownLines();
        break;
    case ChaveLinhaNota::ServicoTerceiros:
        c.header = &ServiceNoteGateway::thirdPartyHeaders();
        c.lines = &ServiceNoteGateway::thirdPartyLines();
        break;
    }
    // Unlike the withheld-tax texts, these replace what the caller set.
    if (chave == ChaveLinhaNota::ServicoPropria || chave == ChaveLinhaNota::ServicoTerceiros) {
        c.totalColumn = u"VALORTOTALSERV"_s;
        c.numberHint = u"Informe o Número da Nota Fiscal de Serviço."_s;
        c.lineHint = u"Informe a linha da Nota Fiscal de Serviço."_s;
    }
    return c;
}

}  // namespace vexqz::in86
