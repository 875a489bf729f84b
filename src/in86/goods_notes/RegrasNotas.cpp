/*
 * Checks and normalises the text typed in goods-note headers and lines, and derives the CFOP
 * width, the tax texts and the proposed amounts. The functions keep no state between calls.
 * Several rules rewrite their argument even when they refuse it, so a caller must show the field
 * again after either answer. The date checks and the line total are handed to the stock rules, so
 * a change there reaches these registers too.
 */
#include "in86/goods_notes/RegrasNotas.h"

#include "common/Regras.h"
#include "in86/assets/RegrasBens.h"
#include "in86/stock/RegrasEstoque.h"
#include "in86/frame/FieldRules.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {

// QUANTIDADEVOL is an INTEGER column: a larger count could not be stored.
constexpr std::int64_t kMaximoVolumes = 2147483647LL;
// Begins with a comma because it is appended to a message that already names the refused field.
const QString kOpcoes = u", deverá ser uma das opções oferecidas."_s;

const QDate k2003(2003, 1, 1);
const QDate k2008(2008, 1, 1);

// An invalid date answers false, so a note whose emission date can't be read falls under the later
// rules: a CFOP of 4 characters and a required IPI situation.
bool antes(const QDate& data, const QDate& limite) { return data.isValid() && data < limite; }

}  // namespace

QString NumeroNotaDigitado(const QString& texto) { return zeros(tiraApostrofo(texto).trimmed(), 6); }

QString RegraTipoNota(QString& tipo) {
    tipo = tipo.trimmed().left(1);
    return tipo == u"E"_s || tipo == u"S"_s ? QString() : u"Tipo de Nota inválido"_s + kOpcoes;
}

QString RegraTipoFatura(QString& tipo) {
    tipo = tiraApostrofo(tipo).left(1);
    return DescricaoTipoFatura(tipo).isEmpty() ? u"Tipo de Fatura inválida"_s + kOpcoes : QString();
}

QString DescricaoTipoFatura(const QString& tipo) {
    if (tipo == u"1"_s) return u"A Vista"_s;
    if (tipo == u"2"_s) return u"A Prazo"_s;
    return {};
}

QString RegraModalidadeFrete(QString& modalidade) {
    modalidade = brancos(tiraApostrofo(modalidade), 3);
    return modalidade == u"CIF"_s || modalidade == u"FOB"_s ? QString() : u"Modalidade de Frete inválida"_s + kOpcoes;
}

QString RegraValorNota(QString& valor, bool positivo, int decimais) {
    const auto v = readAmount(valor, decimais);
    if (!v || v->raw() < 0 || (positivo && v->raw() == 0)) return kValorInvalido;
    return {};
}

QString RegraPeso(QString& peso) {
    const auto v = readAmount(peso, 3);
    if (!v || v->raw() < 0) return u"Peso inválido, verifique e corrija"_s;
    return {};
}

// The division drops the fraction before the range test: 2.9 volumes become 2, while 0.5 becomes 0
// and is refused.
QString RegraQuantidadeVolumes(QString& quantidade) {
    const std::optional<Valor> v = Valor::parse(quantidade.trimmed());
    const std::int64_t inteiro = v ? v->raw() / Valor::kEscala : 0;
    if (!v || inteiro <= 0 || inteiro > kMaximoVolumes) return u"Quantidade inválida, verifique e corrija"_s;
    quantidade = Valor::fromInt(inteiro).toDisplay(0);
    return {};
}

QString RegraQuantidadeLinha(QString& quantidade) {
    const auto v = readAmount(quantidade, 3);
    if (!v || v->raw() < 0) return u"Quantidade inválida, verifique e corrija"_s;
    return {};
}

QString RegraDataNota(QString& data, const QString& vazia, const QDate& hoje) {
    return RegraDataEstoque(data, vazia, hoje);
}

// The order matters: both dates must have passed their own check before they are compared. Equal
// dates are accepted. When only the comparison fails, falhouEmissao stays false, which points to
// the exit or entry date.
QString RegraDataSaidaEntrada(QString& data, QString& emissao, const QString& vaziaData, const QString& vaziaEmissao,
                              const QDate& hoje, bool* falhouEmissao) {
    if (falhouEmissao) *falhouEmissao = false;
    if (QString m = RegraDataEstoque(data, vaziaData, hoje); !m.isEmpty()) return m;
    if (QString m = RegraDataEstoque(emissao, vaziaEmissao, hoje); !m.isEmpty()) {
        if (falhouEmissao) *falhouEmissao = true;
        return m;
    }
    if (DataDoCampo(data) < DataDoCampo(emissao)) return u"Data de emissão não pode ser maior. Verifique e corrija."_s;
    return {};
}

int LarguraCfop(const QDate& emissao) { return antes(emissao, k2003) ? 3 : 4; }

// Both forms fill 4 characters: in 2002 "512" is stored as "512 ", and from 2003 "5102" is stored
// whole. CfopMostrado must get the same emission date to cut the added blank.
QString CfopGravado(const QString& cfop, const QDate& emissao) {
    return antes(emissao, k2003) ? brancos(cfop, 3) + u" "_s : brancos(cfop, 4);
}

QString CfopMostrado(const QString& gravado, const QDate& emissao) {
    return antes(emissao, k2003) ? gravado.left(3) : gravado;
}

// The caller looks the code up and passes the result in cadastrado; a blank code is decided before
// that result is used.
QString RegraSituacaoIPI(QString& codigo, const QDate& emissao, bool cadastrado) {
    const bool livre = antes(emissao, k2008);
    if (codigo.trimmed().isEmpty()) {
        codigo = u"  "_s;
        return livre ? QString() : u"Código da Situação Tributária referente ao IPI inválido. Não pode estar em branco"_s;
    }
    codigo = brancos(tiraApostrofo(codigo), 2);
    if (cadastrado || livre) return {};
    return u"Código da Situação Tributária referente ao IPI não cadastrado. Verifique e corrija"_s;
}

QString RegraTributacao(QString& codigo, bool ipi) {
    codigo = codigo.trimmed().left(1);
    if (codigo == u"1"_s || codigo == u"2"_s || codigo == u"3"_s) return {};
    return (ipi ? u"Tipo de IPI inválido"_s : u"Tipo de ICMS inválido"_s) + kOpcoes;
}

QString DescricaoTributacao(const QString& codigo, bool ipi, bool entrada) {
    if (codigo == u"1"_s) return ipi && entrada ? u"RECUPERA IPI"_s : u"TRIBUTADO"_s;
    if (codigo == u"2"_s) return u"ISENTO OU NÃO TRIBUTADO"_s;
    if (codigo == u"3"_s) return u"OUTRAS"_s;
    return {};
}

Valor TotalLinha(Valor quantidade, Valor unitario) { return TotalMovimento(quantidade, unitario); }

Valor ImpostoLinha(Valor base, Valor aliquota) {
    return TotalMovimento(base, aliquota / Valor::fromInt(100)).arredondado(2);
}

// Needs the four-digit year, so a six-digit date gives an invalid result until a date rule has
// completed it.
QDate DataDoCampo(const QString& ddmmaaaa) { return QDate::fromString(ddmmaaaa.trimmed(), u"ddMMyyyy"_s); }

}  // namespace vexqz::in86
