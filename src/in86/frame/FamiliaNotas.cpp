/*
 * Builds the descriptions of the note and line families from the table names and keys in the
 * gateways' configuration, and runs the count, the rewriting of copies and the delete over
 * whichever description is passed in. A register's delete goes through ExcluiComPergunta, which
 * counts, asks when there is something to lose, and hands ExcluiFamilia to the caller's check as a
 * callback. Key values travel as a plain list matched to the key columns by position, so their
 * order must be that of the description. The descriptions are constants shared by every caller.
 */
#include "in86/frame/FamiliaNotas.h"

#include "frame/Table.h"
#include "common/ErrorReport.h"
#include "common/WaitCursor.h"
#include "in86/frame/TableColumns.h"
#include "in86/goods_notes/GoodsNoteGateway.h"
#include "in86/service_notes/ServiceNoteGateway.h"
#include "platform/Database.h"
#include "platform/DialogService.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {

using G = GoodsNoteGateway;
using S = ServiceNoteGateway;

QString tabela(const DocumentTable& t) { return t.config().table; }

QStringList chaveDe(const DocumentTable& t) { return keyNames(t); }

// The family's key columns paired with their values.
Table::Key chaveComValores(const FamiliaNotas& f, const QVariantList& valores) {
    // Pairing stops at the shorter list. Callers pass one value per key column, because a column
    // left without its value drops out of the key, and a shorter key matches more rows.
    Table::Key k;
    for (int i = 0; i < f.chave.size() && i < valores.size(); ++i) k << qMakePair(f.chave.at(i), valores.at(i));
    return k;
}

const QString kPerguntaNota = u"Nota Fiscal possui complemento/itens cadastrados.\n\rConfirma a exclusão? "_s;
const QString kPerguntaLinha = u"Linha da Nota Fiscal possui complemento cadastrado.\n\rConfirma a exclusão? "_s;
const QString kFalhaNota = u"Nota Fiscal não foi excluída, nenhum registro foi removido. Verifique e corrija."_s;
const QString kFalhaLinha = u"Linha da Nota Fiscal não foi excluída, nenhum registro foi removido. Verifique e corrija."_s;

}  // namespace

// The description is built on the first call and lives until the program ends, so callers may keep
// the reference. The two line-tax tables are not counted: rows found in them alone bring up no
// question, yet they are rewritten and deleted with the others.
const FamiliaNotas& FamiliaNotasProprias() {
    static const QStringList copias{u"TIPODOCUMENTO"_s, u"SERIE"_s, u"DATAEMISSAO"_s};
    static const FamiliaNotas f{
        .cabecalho = tabela(G::ownHeaders()),
        .chave = chaveDe(G::ownHeaders()),
        .detalhes = {{tabela(G::ownEntryWithheld()), copias, true},
                     {tabela(G::ownWithheld()), copias, true},
                     {tabela(G::ownEntryLineTaxes()), copias, false},
                     {tabela(G::ownLineTaxes()), copias, false},
                     {tabela(G::ownLines()), copias, true}},
        .pergunta = kPerguntaNota,
        .falhaExclusao = kFalhaNota};
    return f;
}

// Model and series are part of the key of these notes, which leaves the emission date as the one
// column to copy. All three details count towards the question.
const FamiliaNotas& FamiliaNotasTerceiros() {
    static const QStringList copias{u"DATAEMISSAO"_s};
    static const FamiliaNotas f{
        .cabecalho = tabela(G::thirdPartyHeaders()),
        .chave = chaveDe(G::thirdPartyHeaders()),
        .detalhes = {{tabela(G::thirdPartyWithheld()), copias, true},
                     {tabela(G::thirdPartyLineTaxes()), copias, true},
                     {tabela(G::thirdPartyLines()), copias, true}},
        .pergunta = kPerguntaNota,
        .falhaExclusao = kFalhaNota};
    return f;
}

// Here the line plays the header's part, so the key is the line's own. The details list no copied
// columns, and AtualizaCopias therefore leaves them alone.
const FamiliaNotas& FamiliaItensProprios() {
    static const FamiliaNotas f{
        .cabecalho = tabela(G::ownLines()),
        .chave = chaveDe(G::ownLines()),
        .detalhes = {{tabela(G::ownEntryLineTaxes()), {}, true}, {tabela(G::ownLineTaxes()), {}, true}},
        .pergunta = kPerguntaLinha,
        .falhaExclusao = kFalhaLinha};
    return f;
}

const FamiliaNotas& FamiliaItensTerceiros() {
    static const FamiliaNotas f{
        .cabecalho = tabela(G::thirdPartyLines()),
        .chave = chaveDe(G::thirdPartyLines()),
        .detalhes = {{tabela(G::thirdPartyLineTaxes()), {}, true}},
        .pergunta = kPerguntaLinha,
        .falhaExclusao = kFalhaLinha};
    return f;
}

namespace {
const QString kPerguntaItem = u"Item da Nota Fiscal possui complemento cadastrado.\n\rConfirma a exclusão? "_s;
const QString kFalhaItem = u"Item da Nota Fiscal não foi excluído, nenhum registro foi removido. Verifique e corrija."_s;
}  // namespace

// The withheld taxes and the line taxes come before the lines because this is also the delete
// order.
const FamiliaNotas& FamiliaServicosProprios() {
    static const QStringList copias{u"DATAEMISSAO"_s};
    static const FamiliaNotas f{
        .cabecalho = tabela(S::ownHeaders()),
        .chave = chaveDe(S::ownHeaders()),
        .detalhes = {{tabela(S::ownWithheld()), copias, true},
                     {tabela(S::ownLineTaxes()), copias, true},
                     {tabela(S::ownLines()), copias, true}},
        .pergunta = kPerguntaNota,
        .falhaExclusao = kFalhaNota};
    return f;
}

const FamiliaNotas& FamiliaServicosTerceiros() {
    static const QStringList copias{u"DATAEMISSAO"_s};
    static const FamiliaNotas f{
        .cabecalho = tabela(S::thirdPartyHeaders()),
        .chave = chaveDe(S::thirdPartyHeaders()),
        .detalhes = {{tabela(S::thirdPartyWithheld()), copias, true},
                     {tabela(S::thirdPartyLineTaxes()), copias, true},
                     {tabela(S::thirdPartyLines()), copias, true}},
        .pergunta = kPerguntaNota,
        .falhaExclusao = kFalhaNota};
    return f;
}

// A line family like those of the goods notes, with one complement table and the messages that
// speak of an item.
const FamiliaNotas& FamiliaItensServicoProprios() {
    static const FamiliaNotas f{
        .cabecalho = tabela(S::ownLines()),
        .chave = chaveDe(S::ownLines()),
        .detalhes = {{tabela(S::ownLineTaxes()), {}, true}},
        .pergunta = kPerguntaItem,
        .falhaExclusao = kFalhaItem};
    return f;
}

const FamiliaNotas& FamiliaItensServicoTerceiros() {
    static const FamiliaNotas f{
        .cabecalho = tabela(S::thirdPartyLines()),
        .chave = chaveDe(S::thirdPartyLines()),
        .detalhes = {{tabela(S::thirdPartyLineTaxes()), {}, true}},
        .pergunta = kPerguntaItem,
        .falhaExclusao = kFalhaItem};
    return f;
}

qint64 ContaDetalhes(const FamiliaNotas& familia, const QVariantList& chave) {
    qint64 soma = 0;
    // One condition serves every detail because they all carry the header's key columns under the
    // same names.
    const QString where = Table::condition(familia.chave);
    for (const DetalheNota& d : familia.detalhes) {
        if (!d.contado) continue;
        // The counts are added up: one withheld row, three line-tax rows and two lines give 6.
        // ExcluiComPergunta looks only at whether the sum is above zero.
        soma += gBancoDados().scalar(u"SELECT count(*) FROM %1 WHERE %2"_s.arg(d.tabela, where), chave).toLongLong();
    }
    return soma;
}

// The key locates the rows and is not itself rewritten. Pass every copied column in valores: a
// name missing there yields a null QVariant, and that null is what the update receives.
void AtualizaCopias(const FamiliaNotas& familia, const QVariantList& chave, const QHash<QString, QVariant>& valores) {
    const Table::Key k = chaveComValores(familia, chave);
    // All the updates share one transaction, so an exception from a later table also undoes the
    // earlier ones.
    gBancoDados().transaction([&] {
        for (const DetalheNota& d : familia.detalhes) {
            // Without columns to copy there would be nothing to put in the SET list, so the detail
            // is passed over.
            if (d.copias.isEmpty()) continue;
            Table::Values sets;
            for (const QString& c : d.copias) sets << qMakePair(c, valores.value(c));
            Table(d.tabela).update(gBancoDados(), sets, k);
        }
    });
}

int ExcluiFamilia(const FamiliaNotas& familia, const QVariantList& chave) {
    QStringList detalhes;
    // Every detail goes in, counted or not, in the family's order. Filtering by contado here would
    // leave rows behind whose header is gone.
    for (const DetalheNota& d : familia.detalhes) detalhes << d.tabela;
    return Table(familia.cabecalho).removeWithDetails(gBancoDados(), chaveComValores(familia, chave), detalhes);
}

// Desistiu means the user declined and no delete was tried. When conferida answers false the
// result is Falhou with no message from here, since the check has already told the user why. The
// delete is passed as a callback so that it runs inside that check and not before it.
ResultadoExclusao ExcluiComPergunta(QWidget* janela, const FamiliaNotas& familia, const QVariantList& chave,
                                    const ExclusaoConferida& conferida) {
    WaitCursor espera;
    try {
        // A count that cannot be made refuses the delete as the delete's own failure does: the
        // user is never asked as if there were nothing to lose, nor anything removed.
        if (ContaDetalhes(familia, chave) > 0) {
            // The pause lasts until the end of this block: the normal cursor shows while the
            // question is open, and the wait cursor is back before the delete starts.
            WaitCursor::Pause pausa;
            if (DialogService::instance().message(janela, familia.pergunta, MsgIcon::Warning, MsgButtons::YesNo,
                                                  MsgAnswer::Yes, u"ATENÇÃO!!!"_s) != MsgAnswer::Yes)
                return ResultadoExclusao::Desistiu;
        }
        // A note changed or gone since it was read deletes nothing: told, never taken for success.
        return conferida([&] { return ExcluiFamilia(familia, chave); }) ? ResultadoExclusao::Excluida
                                                                        : ResultadoExclusao::Falhou;
    } catch (const DatabaseError& e) {
        // A lock is told as such; anything else (a lost connection too) with the driver's words.
        const QString texto = familia.falhaExclusao + u"\n"_s + e.text();
        reportDatabaseError(janela, e, {{}, texto, texto, Unexpected::EndsProgram, texto});
        return ResultadoExclusao::Falhou;
    }
}

}  // namespace vexqz::in86
