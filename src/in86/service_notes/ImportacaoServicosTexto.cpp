/*
 * Builds the four fixed-width record layouts for service notes: headers and lines, own and third
 * parties'. Positions count from 1, while the text cuts inside the lookups count from 0. Each
 * builder sets table, record size, unit column, key and date, then appends its fields and checks;
 * blocks common to two layouts come from helpers that take a start position. The line layouts also
 * read the database while checking, through a header lookup whose result one check leaves for the
 * next, so the sequence of the checks is part of the layout.
 */
#include "in86/service_notes/ImportacaoServicosTexto.h"

#include <QSqlRecord>
#include <memory>

#include "common/Session.h"
#include "in86/frame/TableColumns.h"
#include "in86/service_notes/ServiceNoteGateway.h"
#include "platform/Database.h"
#include "common/TextoArquivo.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {

VerificacaoCampo numericCheck(int inicio, int largura, const QString& mensagem) {
    return VerificacaoRecusa(inicio, largura, Verificacao::Numerico, mensagem);
}
// The 2 is the count of implied decimals: in a rate of 5 digits, 00150 stands for 1.50.
CampoImportacao amountField(int inicio, int largura, const QString& coluna) { return {inicio, largura, coluna, 2}; }
// The stored text must have its leading zeros, because the header lookups below fill the number in
// the same way before they search by key.
CampoImportacao zeroFilledField(int inicio, int largura, const QString& coluna) {
    CampoImportacao c{inicio, largura, coluna};
    c.preencheZeros = true;
    return c;
}

// Serves two checks of verificacoesNota, so a number that is not numeric and a number without a
// header are refused with the same words.
const QString kSemNota = u"Número de Nota Fiscal inválido, ou não cadastrada"_s;

// The amounts of a header from the service total on: total, discounts, IRRF rate, base, value.
void serviceHeaderFields(LayoutImportacao& l, int p) {
    // The block takes 73 characters from p: 17 + 17 + 5 + 17 + 17. From 34 it ends at 106, leaving
    // 107 for the cancel mark; from 37 it ends at 109, the end of the third parties' record.
    l.campos << amountField(p, 17, u"VALORTOTALSERV"_s) << amountField(p + 17, 17, u"VALORTOTALDESC"_s)
             << amountField(p + 34, 5, u"ALIQUOTAIRRF"_s) << amountField(p + 39, 17, u"BASECALCIRRF"_s)
             << amountField(p + 56, 17, u"VALORIRRF"_s);
    // These checks repeat the positions and widths of the fields above. A field moved or widened
    // on one side alone would be checked on characters other than those stored.
    l.verificacoes << numericCheck(p, 17, u"Valor Total de Serviços inválido"_s)
                   << numericCheck(p + 17, 17, u"Valor Total de Desconto inválido"_s)
                   << numericCheck(p + 34, 5, u"Aliquota de IRRF inválida"_s)
                   << numericCheck(p + 39, 17, u"Base de Calculo de IRRF inválido"_s)
                   << numericCheck(p + 56, 17, u"Valor de IRRF inválido"_s);
}

// The fields of a line from the service code on: code, description, value, discount and ISS.
void valoresItem(LayoutImportacao& l, int p) {
    // The block takes 138 characters from p, so it closes the record in both line layouts: from 23
    // it ends at 160, from 40 at 177.
    l.campos << CampoImportacao{p, 20, u"SERVICO"_s} << CampoImportacao{p + 20, 45, u"DESCRICAO"_s}
             << amountField(p + 65, 17, u"VALORTOTALSERV"_s) << amountField(p + 82, 17, u"VALORTOTALDESC"_s)
             << amountField(p + 99, 5, u"ALIQUOTAISS"_s) << amountField(p + 104, 17, u"BASECALCISS"_s)
             << amountField(p + 121, 17, u"VALORISS"_s);
    // One check spans the 20 characters of the code and the 45 of the description, so either of
    // them is enough and only a line with both blank is refused.
    l.verificacoes << VerificacaoRecusa(p, 65, Verificacao::NaoBranco,
                                        u"Código do Serviço ou Descrição deverão ser informadas"_s)
                   << numericCheck(p + 65, 17, u"Valor Total do Serviço inválido"_s)
                   << numericCheck(p + 82, 17, u"Valor de Desconto inválido"_s)
                   << numericCheck(p + 99, 5, u"Aliquota de ISS inválido"_s)
                   << numericCheck(p + 104, 17, u"Base de Calculo de ISS inválido"_s)
                   << numericCheck(p + 121, 17, u"Valor de ISS inválido"_s);
}

// The checks of a line's note: its number (digits, and the header found by buscaCabecalho in
// the window's unit), its date valid and equal to the header's.
void verificacoesNota(LayoutImportacao& l, int posNumero, int largura, int posData,
                      std::function<std::optional<QSqlRecord>(const QString&, const QString&)> buscaCabecalho) {
    // The header found is shared by the two functions below. They outlive this call inside the
    // layout, hence a shared pointer and not a local variable captured by reference.
    auto cabecalho = std::make_shared<std::optional<QSqlRecord>>();
    VerificacaoCampo digitos = numericCheck(posNumero, largura, kSemNota);
    VerificacaoCampo existe = VerificacaoRecusa(posNumero, largura, Verificacao::Funcao, kSemNota);
    // Receives the whole record, not just the number, since the lookup also needs the series and,
    // for third parties, the participant. The holder is overwritten on every call, so a header
    // found for an earlier record does not remain when this one has none.
    existe.funcao = [cabecalho, buscaCabecalho](const QString& t, const ColunasFixas& fixos) {
        *cabecalho = buscaCabecalho(t, ColunaFixa(fixos, u"CODIGOUNIDADE"_s));
        return cabecalho->has_value();
    };
    // Position 1 and width 0 name no field: this check compares the record with the header and
    // does not test a column of its own. For that reason its message also goes without a value.
    VerificacaoCampo confere =
        VerificacaoRecusa(1, 0, Verificacao::Funcao, u"Divergência entre Dados do Arquivo Mestre/Item"_s);
    confere.mostraValor = false;
    // Compares text with text, the header's DATAEMISSAO against the 8 characters at posData, and
    // fails when no header is held.
    confere.funcao = [cabecalho, posData](const QString& t, const ColunasFixas&) {
        return cabecalho->has_value() && (**cabecalho).value(u"DATAEMISSAO"_s).toString() == t.mid(posData - 1, 8);
    };
    // The sequence matters: the digits are tested before the database is read, and confere depends
    // on the header that existe has just stored.
    l.verificacoes << digitos << existe << VerificacaoRecusa(posData, 8, Verificacao::Data, kEmissaoInvalida) << confere;
}

}  // namespace

LayoutImportacao LayoutImportacaoNotasServicoProprias() {
    LayoutImportacao l;
    l.tabela = ServiceNoteGateway::ownHeaders().config().table;
    l.tamanhos = {107};
    l.colunaUnidade = u"CODIGOUNIDADE"_s;
    l.chave = keyNames(ServiceNoteGateway::ownHeaders(), 2);
    // Must be set before the field list, which takes a copy of it.
    l.data = {12, 8, u"DATAEMISSAO"_s};
    l.campos = {{1, 5, u"SERIE"_s}, zeroFilledField(6, 6, u"NUMERO"_s), l.data, {20, 14, u"CODPARTICIPANTE"_s}};
    // Assigned, not appended: the shared amounts have to be added after this, or they would be
    // lost. The same holds for the fields.
    l.verificacoes = {numericCheck(6, 6, u"Número de Nota Fiscal inválido"_s),
                      VerificacaoRecusa(12, 8, Verificacao::Data, kEmissaoInvalida)};
    serviceHeaderFields(l, 34);
    l.campos << CampoImportacao{107, 1, u"CANCELADA"_s};
    l.verificacoes << VerificacaoRecusa(107, 1, Verificacao::Opcoes, u"Indicador de Cancelamento inválido"_s,
                                        {u"S"_s, u"N"_s});
    return l;
}

LayoutImportacao LayoutImportacaoItensServicoProprios() {
    LayoutImportacao l;
    l.tabela = ServiceNoteGateway::ownLines().config().table;
    l.tamanhos = {160};
    l.colunaUnidade = u"CODIGOUNIDADE"_s;
    l.chave = keyNames(ServiceNoteGateway::ownLines(), 2);
    l.data = {12, 8, u"DATAEMISSAO"_s};
    l.campos = {{1, 5, u"SERIE"_s}, zeroFilledField(6, 6, u"NUMERO"_s), l.data, zeroFilledField(20, 3, u"LINHA"_s)};
    verificacoesNota(l, 6, 6, 12, [](const QString& t, const QString& unidade) {
        // The cuts count from 0: mid(0, 5) is the series at position 1 and mid(5, 6) the number at
        // position 6. The values follow the key of the header table: company, unit, series,
        // number.
        return ServiceNoteGateway::ownHeaders().read(
            gBancoDados(), {gSessao().gCodigoEmp, unidade, t.mid(0, 5), ZerosEsquerda(t.mid(5, 6), 6)});
    });
    l.verificacoes << numericCheck(20, 3, u"Número de Linha inválida"_s);
    valoresItem(l, 23);
    return l;
}

LayoutImportacao LayoutImportacaoNotasServicoTerceiros() {
    LayoutImportacao l;
    l.tabela = ServiceNoteGateway::thirdPartyHeaders().config().table;
    l.tamanhos = {109};
    l.colunaUnidade = u"CODIGOUNIDADE"_s;
    l.chave = keyNames(ServiceNoteGateway::thirdPartyHeaders(), 2);
    l.data = {15, 8, u"DATAEMISSAO"_s};
    // The participant is written as read: it need not be registered yet.
    l.campos = {{1, 5, u"SERIE"_s}, zeroFilledField(6, 9, u"NUMERO"_s), l.data, {23, 14, u"CODPARTICIPANTE"_s}};
    l.verificacoes = {numericCheck(6, 9, u"Número de Nota Fiscal inválido"_s),
                      VerificacaoRecusa(15, 8, Verificacao::Data, kEmissaoInvalida)};
    serviceHeaderFields(l, 37);
    return l;
}

LayoutImportacao LayoutImportacaoItensServicoTerceiros() {
    LayoutImportacao l;
    l.tabela = ServiceNoteGateway::thirdPartyLines().config().table;
    l.tamanhos = {177};
    l.colunaUnidade = u"CODIGOUNIDADE"_s;
    l.chave = keyNames(ServiceNoteGateway::thirdPartyLines(), 2);
    l.data = {15, 8, u"DATAEMISSAO"_s};
    l.campos = {{1, 5, u"SERIE"_s}, zeroFilledField(6, 9, u"NUMERO"_s), l.data, {23, 14, u"CODPARTICIPANTE"_s},
                zeroFilledField(37, 3, u"LINHA"_s)};
    // The header is looked up with the line's own participant.
    verificacoesNota(l, 6, 9, 15, [](const QString& t, const QString& unidade) {
        // Here the participant stands between unit and series in the key, though the record
        // carries it after the date: mid(22, 14) is position 23.
        return ServiceNoteGateway::thirdPartyHeaders().read(
            gBancoDados(), {gSessao().gCodigoEmp, unidade, t.mid(22, 14), t.mid(0, 5), ZerosEsquerda(t.mid(5, 9), 9)});
    });
    l.verificacoes << numericCheck(37, 3, u"Número de Linha inválida"_s);
    valoresItem(l, 40);
    return l;
}

}  // namespace vexqz::in86
