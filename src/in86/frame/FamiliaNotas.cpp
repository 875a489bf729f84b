#include "in86/frame/FamiliaNotas.h"

#include "frame/WaitCursor.h"
#include "platform/Database.h"
#include "platform/DialogService.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {

QString condicao(const FamiliaNotas& f) {
    QStringList partes;
    for (const QString& c : f.chave) partes << c + u" = ?"_s;
    return partes.join(u" AND "_s);
}

const QString kPerguntaNota = u"Nota Fiscal possui complemento/itens cadastrados.\n\rConfirma a exclusão? "_s;
const QString kPerguntaLinha = u"Linha da Nota Fiscal possui complemento cadastrado.\n\rConfirma a exclusão? "_s;
const QString kFalhaNota = u"Nota Fiscal não foi excluída, nenhum registro foi removido. Verifique e corrija."_s;
const QString kFalhaLinha = u"Linha da Nota Fiscal não foi excluída, nenhum registro foi removido. Verifique e corrija."_s;

}  // namespace

const FamiliaNotas& FamiliaNotasProprias() {
    static const QStringList copias{u"TIPODOCUMENTO"_s, u"SERIE"_s, u"DATAEMISSAO"_s};
    static const FamiliaNotas f{
        .cabecalho = u"QZFisNFPJM"_s,
        .chave = {u"CODIGOEMP"_s, u"CODIGOUNIDADE"_s, u"TIPO"_s, u"NUMERO"_s},
        .detalhes = {{u"QZFisNFPJMRe"_s, copias, true},
                     {u"QZFisNFPJMRs"_s, copias, true},
                     {u"QZFisNFPJIPCe"_s, copias, false},
                     {u"QZFisNFPJIPC"_s, copias, false},
                     {u"QZFisNFPJI"_s, copias, true}},
        .pergunta = kPerguntaNota,
        .falhaExclusao = kFalhaNota};
    return f;
}

const FamiliaNotas& FamiliaNotasTerceiros() {
    static const QStringList copias{u"DATAEMISSAO"_s};
    static const FamiliaNotas f{
        .cabecalho = u"QZFisNFTrM"_s,
        .chave = {u"CODIGOEMP"_s, u"CODIGOUNIDADE"_s, u"CODPARTICIPANTE"_s, u"TIPODOCUMENTO"_s, u"SERIE"_s,
                  u"NUMERO"_s},
        .detalhes = {{u"QZFisNFTrMRe"_s, copias, true},
                     {u"QZFisNFTrIPCe"_s, copias, true},
                     {u"QZFisNFTrI"_s, copias, true}},
        .pergunta = kPerguntaNota,
        .falhaExclusao = kFalhaNota};
    return f;
}

const FamiliaNotas& FamiliaItensProprios() {
    static const FamiliaNotas f{
        .cabecalho = u"QZFisNFPJI"_s,
        .chave = {u"CODIGOEMP"_s, u"CODIGOUNIDADE"_s, u"TIPO"_s, u"NUMERO"_s, u"LINHA"_s},
        .detalhes = {{u"QZFisNFPJIPCe"_s, {}, true}, {u"QZFisNFPJIPC"_s, {}, true}},
        .pergunta = kPerguntaLinha,
        .falhaExclusao = kFalhaLinha};
    return f;
}

const FamiliaNotas& FamiliaItensTerceiros() {
    static const FamiliaNotas f{
        .cabecalho = u"QZFisNFTrI"_s,
        .chave = {u"CODIGOEMP"_s, u"CODIGOUNIDADE"_s, u"CODPARTICIPANTE"_s, u"TIPODOCUMENTO"_s, u"SERIE"_s,
                  u"NUMERO"_s, u"LINHA"_s},
        .detalhes = {{u"QZFisNFTrIPCe"_s, {}, true}},
        .pergunta = kPerguntaLinha,
        .falhaExclusao = kFalhaLinha};
    return f;
}

namespace {
const QString kPerguntaItem = u"Item da Nota Fiscal possui complemento cadastrado.\n\rConfirma a exclusão? "_s;
const QString kFalhaItem = u"Item da Nota Fiscal não foi excluído, nenhum registro foi removido. Verifique e corrija."_s;
}  // namespace

const FamiliaNotas& FamiliaServicosProprios() {
    static const QStringList copias{u"DATAEMISSAO"_s};
    static const FamiliaNotas f{
        .cabecalho = u"QZFisNFSrM"_s,
        .chave = {u"CODIGOEMP"_s, u"CODIGOUNIDADE"_s, u"SERIE"_s, u"NUMERO"_s},
        .detalhes = {{u"QZFisNFSrMRs"_s, copias, true},
                     {u"QZFisNFSrIPC"_s, copias, true},
                     {u"QZFisNFSrI"_s, copias, true}},
        .pergunta = kPerguntaNota,
        .falhaExclusao = kFalhaNota};
    return f;
}

const FamiliaNotas& FamiliaServicosTerceiros() {
    static const QStringList copias{u"DATAEMISSAO"_s};
    static const FamiliaNotas f{
        .cabecalho = u"QZFisNFSrTM"_s,
        .chave = {u"CODIGOEMP"_s, u"CODIGOUNIDADE"_s, u"CODPARTICIPANTE"_s, u"SERIE"_s, u"NUMERO"_s},
        .detalhes = {{u"QZFisNFSrTMRe"_s, copias, true},
                     {u"QZFisNFSrTIPCe"_s, copias, true},
                     {u"QZFisNFSrTI"_s, copias, true}},
        .pergunta = kPerguntaNota,
        .falhaExclusao = kFalhaNota};
    return f;
}

const FamiliaNotas& FamiliaItensServicoProprios() {
    static const FamiliaNotas f{
        .cabecalho = u"QZFisNFSrI"_s,
        .chave = {u"CODIGOEMP"_s, u"CODIGOUNIDADE"_s, u"SERIE"_s, u"NUMERO"_s, u"LINHA"_s},
        .detalhes = {{u"QZFisNFSrIPC"_s, {}, true}},
        .pergunta = kPerguntaItem,
        .falhaExclusao = kFalhaItem};
    return f;
}

const FamiliaNotas& FamiliaItensServicoTerceiros() {
    static const FamiliaNotas f{
        .cabecalho = u"QZFisNFSrTI"_s,
        .chave = {u"CODIGOEMP"_s, u"CODIGOUNIDADE"_s, u"CODPARTICIPANTE"_s, u"SERIE"_s, u"NUMERO"_s, u"LINHA"_s},
        .detalhes = {{u"QZFisNFSrTIPCe"_s, {}, true}},
        .pergunta = kPerguntaItem,
        .falhaExclusao = kFalhaItem};
    return f;
}

qint64 ContaDetalhes(const FamiliaNotas& familia, const QVariantList& chave) {
    qint64 soma = 0;
    const QString where = condicao(familia);
    for (const DetalheNota& d : familia.detalhes) {
        if (!d.contado) continue;
        soma += gBancoDados().scalar(u"SELECT count(*) FROM %1 WHERE %2"_s.arg(d.tabela, where), chave).toLongLong();
    }
    return soma;
}

void AtualizaCopias(const FamiliaNotas& familia, const QVariantList& chave, const QHash<QString, QVariant>& valores) {
    const QString where = condicao(familia);
    gBancoDados().transaction([&] {
        for (const DetalheNota& d : familia.detalhes) {
            if (d.copias.isEmpty()) continue;
            QStringList sets;
            QVariantList params;
            for (const QString& c : d.copias) {
                sets << c + u" = ?"_s;
                params << valores.value(c);
            }
            params << chave;
            gBancoDados().execute(u"UPDATE %1 SET %2 WHERE %3"_s.arg(d.tabela, sets.join(u", "_s), where), params);
        }
    });
}

int ExcluiFamilia(const FamiliaNotas& familia, const QVariantList& chave) {
    const QString where = condicao(familia);
    int n = 0;
    gBancoDados().transaction([&] {
        for (const DetalheNota& d : familia.detalhes)
            gBancoDados().execute(u"DELETE FROM %1 WHERE %2"_s.arg(d.tabela, where), chave);
        n = gBancoDados().execute(u"DELETE FROM %1 WHERE %2"_s.arg(familia.cabecalho, where), chave);
    });
    return n;
}

ResultadoExclusao ExcluiComPergunta(QWidget* janela, const FamiliaNotas& familia, const QVariantList& chave) {
    WaitCursor espera;
    bool pergunta = false;
    try {
        pergunta = ContaDetalhes(familia, chave) > 0;
    } catch (const DatabaseError&) {
        // A count that cannot be made cannot tell the user there is nothing to lose.
        pergunta = true;
    }
    if (pergunta) {
        WaitCursor::Pause pausa;
        if (DialogService::instance().message(janela, familia.pergunta, MsgIcon::Warning, MsgButtons::YesNo,
                                              MsgAnswer::Yes, u"ATENÇÃO!!!"_s) != MsgAnswer::Yes)
            return ResultadoExclusao::Desistiu;
    }
    try {
        ExcluiFamilia(familia, chave);
        return ResultadoExclusao::Excluida;
    } catch (const DatabaseError& e) {
        WaitCursor::Pause pausa;
        const QString texto = e.kind() == DbErrorKind::Locked ? kMsgRegistroBloqueado
                                                              : familia.falhaExclusao + u"\n"_s + e.text();
        DialogService::instance().message(janela, texto, MsgIcon::Warning);
        return ResultadoExclusao::Falhou;
    }
}

}  // namespace vexqz::in86
