#include "in86/frame/NoteComplementConfig.h"

#include "in86/goods_notes/GoodsNoteGateway.h"
#include "in86/service_notes/ServiceNoteGateway.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {

void seVazio(QString& campo, const QString& valor) {
    if (campo.isEmpty()) campo = valor;
}

}  // namespace

ConfigRetidos withheldTaxComplement(ComplementedNotes notes, ConfigRetidos c) {
    const bool servicos = notes == ComplementedNotes::Services;
    const QString nota = servicos ? u"Nota Fiscal de Serviço"_s : u"Nota Fiscal"_s;
    seVazio(c.colunaTotal, servicos ? u"VALORTOTALSERV"_s : u"VALORTOTALMERC"_s);
    seVazio(c.rotuloTotal, servicos ? u"Valor do Serviço"_s : u"Valor Total das Mercadorias"_s);
    if (!servicos && c.modelo == ConfigRetidos::Modelo::SoSerie) c.modelo = ConfigRetidos::Modelo::Digitado;
    seVazio(c.dicaNumero, u"Informe o Número da %1."_s.arg(nota));
    seVazio(c.naoCadastrada, u"Número de Nota não cadastrado, verifique e corrija"_s);
    seVazio(c.excesso, u"Valor excede ao total informado na %1, verifique e corrija"_s.arg(nota));
    seVazio(c.dicaIncluir, u"Incluir complemento da "_s + nota);
    seVazio(c.dicaAlterar, u"Alterar complemento da "_s + nota);
    seVazio(c.dicaExcluir, u"Excluir complemento da "_s + nota);
    if (c.impostos.isEmpty()) c.impostos = servicos ? ImpostosRetidosServicos() : ImpostosRetidosMercadorias(false);
    seVazio(c.mensagemExclusao, u"Complemento não foi excluído, verifique e corrija."_s);
    return c;
}

ConfigComplementoItem lineComplement(ChaveLinhaNota chave, ConfigComplementoItem c) {
    c.chave = chave;
    switch (chave) {
    case ChaveLinhaNota::Propria:
        c.tabelaCabecalho = &GoodsNoteGateway::ownHeaders(), c.tabelaLinha = &GoodsNoteGateway::ownLines();
        break;
    case ChaveLinhaNota::Terceiros:
        c.tabelaCabecalho = &GoodsNoteGateway::thirdPartyHeaders(), c.tabelaLinha = &GoodsNoteGateway::thirdPartyLines();
        break;
    case ChaveLinhaNota::ServicoPropria:
        c.tabelaCabecalho = &ServiceNoteGateway::ownHeaders(), c.tabelaLinha = &ServiceNoteGateway::ownLines();
        break;
    case ChaveLinhaNota::ServicoTerceiros:
        c.tabelaCabecalho = &ServiceNoteGateway::thirdPartyHeaders();
        c.tabelaLinha = &ServiceNoteGateway::thirdPartyLines();
        break;
    }
    if (chave == ChaveLinhaNota::ServicoPropria || chave == ChaveLinhaNota::ServicoTerceiros) {
        c.colunaTotal = u"VALORTOTALSERV"_s;
        c.dicaNumero = u"Informe o Número da Nota Fiscal de Serviço."_s;
        c.dicaLinha = u"Informe a linha da Nota Fiscal de Serviço."_s;
    }
    return c;
}

}  // namespace vexqz::in86
