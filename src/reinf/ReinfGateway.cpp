#include "reinf/ReinfGateway.h"

#include <QSqlQuery>

#include "common/Session.h"
#include "reinf/ReinfRegras.h"

namespace vexqz::reinf {

namespace {
using Col = DocumentTable::Column;
using Pad = DocumentTable::Pad;

const QString kCondProcesso =
    QStringLiteral("CODIGOEMP = ? AND CODIGOUNIDADE = ? AND TipoProcesso = ? AND NumeroProc = ?");
const QString kCondSuspensao = kCondProcesso + QStringLiteral(" AND CodSusp = ?");

QVariant dataOuNulo(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

int conta(const QString& tabela, const QString& condicao, const QVariantList& params) {
    return gBancoDados().scalar(QStringLiteral("SELECT count(*) AS TITULOS FROM %1 WHERE %2").arg(tabela, condicao),
                                params)
        .toInt();
}

QVector<Col> chaveNota() {
    return {{.name = QStringLiteral("CODIGOEMP"), .width = 2},     {.name = QStringLiteral("CODIGOUNIDADE"), .width = 8},
            {.name = QStringLiteral("TIPONOTA"), .width = 1},      {.name = QStringLiteral("CnpjPrestador"), .width = 14},
            {.name = QStringLiteral("NUMERO"), .width = 15},       {.name = QStringLiteral("SERIE"), .width = 5}};
}
}  // namespace

QVariantList ChaveProcesso::params() const {
    return {padTexto(empresa, 2), padTexto(unidade, 8), padTexto(tipo, 1), padTexto(numero, 21)};
}

QVariantList ChaveSuspensao::params() const { return processo.params() << padTexto(codigo, 14); }

std::optional<QSqlRecord> leProcesso(const ChaveProcesso& chave) {
    return gBancoDados().first(QStringLiteral("SELECT * FROM QZSRfContPr WHERE ") + kCondProcesso, chave.params());
}

bool existeProcesso(const ChaveProcesso& chave) { return leProcesso(chave).has_value(); }

void incluiProcesso(const Processo& p) {
    gBancoDados().transaction([&] {
        gBancoDados().execute(
            QStringLiteral("INSERT INTO QZSRfContPr (CODIGOEMP, CODIGOUNIDADE, TipoProcesso, NumeroProc, DtIniVal, "
                           "DtFimVal, Autoria, UfVara, MunVara, idVara, StatusEv, UltEnvio) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            p.chave.params() << dataOuNulo(p.inicio) << dataOuNulo(p.fim) << p.autoria << padTexto(p.uf, 2)
                             << padTexto(p.municipio, 7) << padTexto(p.vara, 4) << p.status << dataOuNulo({}));
    });
}

int alteraProcesso(const Processo& p) {
    int n = 0;
    gBancoDados().transaction([&] {
        QString sql = QStringLiteral(
            "UPDATE QZSRfContPr SET DtIniVal = ?, DtFimVal = ?, Autoria = ?, UfVara = ?, MunVara = ?, idVara = ?, "
            "StatusEv = ?");
        if (statusZeraUltimoEnvio(p.status)) sql += QStringLiteral(", UltEnvio = NULL");
        n = gBancoDados().execute(sql + QStringLiteral(" WHERE ") + kCondProcesso,
                                  QVariantList{dataOuNulo(p.inicio), dataOuNulo(p.fim), p.autoria, padTexto(p.uf, 2),
                                               padTexto(p.municipio, 7), padTexto(p.vara, 4), p.status}
                                      + p.chave.params());
    });
    return n;
}

ReferenciasProcesso contaReferencias(const ChaveProcesso& chave) {
    ReferenciasProcesso r;
    const QVariantList k = chave.params();
    r.naoRetidoAdicional = conta(QStringLiteral("QZSRfNFSrPa"), kCondProcesso, k);
    r.naoRetidoPrincipal = conta(QStringLiteral("QZSRfNFSrPr"), kCondProcesso, k);
    r.cprb = conta(QStringLiteral("QZSRfDetCPrevP"), kCondProcesso, k);
    r.suspensoes = conta(QStringLiteral("QZSRfContPrSu"), kCondProcesso, k);
    return r;
}

ReferenciasProcesso contaReferencias(const ChaveSuspensao& chave) {
    ReferenciasProcesso r;
    const QVariantList k = chave.params();
    r.naoRetidoAdicional = conta(QStringLiteral("QZSRfNFSrPa"), kCondSuspensao, k);
    r.naoRetidoPrincipal = conta(QStringLiteral("QZSRfNFSrPr"), kCondSuspensao, k);
    r.cprb = conta(QStringLiteral("QZSRfDetCPrevP"), kCondSuspensao, k);
    return r;
}

void excluiProcesso(const ChaveProcesso& chave) {
    const QVariantList k = chave.params();
    gBancoDados().transaction([&] {
        for (const char* t : {"QZSRfNFSrPa", "QZSRfNFSrPr", "QZSRfDetCPrevP", "QZSRfContPrSu", "QZSRfContPr"})
            gBancoDados().execute(QStringLiteral("DELETE FROM %1 WHERE ").arg(QLatin1String(t)) + kCondProcesso, k);
    });
}

void excluiSuspensao(const ChaveSuspensao& chave) {
    const QVariantList k = chave.params();
    gBancoDados().transaction([&] {
        for (const char* t : {"QZSRfNFSrPa", "QZSRfNFSrPr", "QZSRfDetCPrevP", "QZSRfContPrSu"})
            gBancoDados().execute(QStringLiteral("DELETE FROM %1 WHERE ").arg(QLatin1String(t)) + kCondSuspensao, k);
    });
}

std::optional<QSqlRecord> leSuspensao(const ChaveSuspensao& chave) {
    return gBancoDados().first(QStringLiteral("SELECT * FROM QZSRfContPrSu WHERE ") + kCondSuspensao, chave.params());
}

bool existeSuspensao(const ChaveSuspensao& chave) { return leSuspensao(chave).has_value(); }

void incluiSuspensao(const Suspensao& s) {
    gBancoDados().transaction([&] {
        gBancoDados().execute(
            QStringLiteral("INSERT INTO QZSRfContPrSu (CODIGOEMP, CODIGOUNIDADE, TipoProcesso, NumeroProc, CodSusp, "
                           "IndSusp, DtDecisao, IndDeposito, StatusEv, UltEnvio) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            s.chave.params() << s.indicativo << dataOuNulo(s.decisao)
                             << (s.deposito ? QStringLiteral("S") : QStringLiteral("N")) << s.status
                             << dataOuNulo({}));
    });
}

int alteraSuspensao(const Suspensao& s) {
    int n = 0;
    gBancoDados().transaction([&] {
        QString sql = QStringLiteral("UPDATE QZSRfContPrSu SET IndSusp = ?, DtDecisao = ?, IndDeposito = ?, StatusEv = ?");
        if (statusZeraUltimoEnvio(s.status)) sql += QStringLiteral(", UltEnvio = NULL");
        n = gBancoDados().execute(sql + QStringLiteral(" WHERE ") + kCondSuspensao,
                                  QVariantList{s.indicativo, dataOuNulo(s.decisao),
                                               s.deposito ? QStringLiteral("S") : QStringLiteral("N"), s.status}
                                      + s.chave.params());
    });
    return n;
}

const DocumentTable& notasServico() {
    static const DocumentTable t({.table = QStringLiteral("QZSRfNFSrM"),
                                  .key = chaveNota(),
                                  .columns = {{.name = QStringLiteral("TInscEstabTom"), .width = 1},
                                              {.name = QStringLiteral("InscEstabTom"), .width = 14},
                                              {.name = QStringLiteral("IndObra"), .width = 1},
                                              {.name = QStringLiteral("IndCPRB"), .width = 1},
                                              {.name = QStringLiteral("DATAEMISSAO"), .width = 8},
                                              {.name = QStringLiteral("VALORTOTALSERV"), .pad = Pad::None},
                                              {.name = QStringLiteral("Observacao"), .width = 250}},
                                  .details = {QStringLiteral("QZSRfNFSrIt")}});
    return t;
}

const DocumentTable& itensNotaServico() {
    static const DocumentTable t([] {
        DocumentTable::Config c{.table = QStringLiteral("QZSRfNFSrIt"), .key = chaveNota(), .columns = {}, .details = {}};
        c.key << Col{.name = QStringLiteral("Servico"), .width = 9, .pad = Pad::Zero};
        for (const char* n : {"ValorBaseRet", "ValorRetencao", "ValorRetSub", "ValorNRetPrinc", "ValorServ15",
                              "ValorServ20", "ValorServ25", "ValorAdicional", "ValorNRetAdic"})
            c.columns << Col{.name = QLatin1String(n), .width = 0, .pad = Pad::None};
        return c;
    }());
    return t;
}

QString colunaValorNaoRetencao(bool adicional) {
    return adicional ? QStringLiteral("ValorRetAdic") : QStringLiteral("ValorRetPrinc");
}

const DocumentTable& processosNaoRetencao(bool adicional) {
    auto config = [](bool ad) {
        DocumentTable::Config c{.table = ad ? QStringLiteral("QZSRfNFSrPa") : QStringLiteral("QZSRfNFSrPr"),
                                .key = chaveNota().mid(0, 4),
                                .columns = {{.name = QStringLiteral("CodSusp"), .width = 14},
                                            {.name = colunaValorNaoRetencao(ad), .width = 0, .pad = Pad::None}},
                                .details = {}};
        c.key << Col{.name = QStringLiteral("TInscEstabTom"), .width = 1}
              << Col{.name = QStringLiteral("InscEstabTom"), .width = 14}
              << Col{.name = QStringLiteral("MesApuracao"), .width = 6}
              << Col{.name = QStringLiteral("TipoProcesso"), .width = 1}
              << Col{.name = QStringLiteral("NumeroProc"), .width = 21};
        return c;
    };
    static const DocumentTable principal(config(false));
    static const DocumentTable adicionalT(config(true));
    return adicional ? adicionalT : principal;
}

int contaUsoServico(const QString& codigo) {
    return conta(QStringLiteral("QZSRfNFSrIt"), QStringLiteral("Servico = ?"), {padTexto(codigo, 9)});
}

TotaisPeriodo totaisPeriodo(const FiltroTotais& f) {
    TotaisPeriodo t;
    Database& db = gBancoDados();
    const QString condNota = QStringLiteral(
        "m.CODIGOEMP = ? AND m.CODIGOUNIDADE = ? AND m.TIPONOTA = ? AND m.CnpjPrestador = ? AND m.TInscEstabTom = ? "
        "AND m.InscEstabTom = ? AND m.DATAEMISSAO >= ? AND m.DATAEMISSAO <= ?");
    const QVariantList p{padTexto(f.empresa, 2), padTexto(f.unidade, 8), f.tipoNota, padTexto(f.prestador, 14),
                         f.tipoTomador, padTexto(f.tomador, 14), f.mes + QStringLiteral("01"),
                         f.mes + QStringLiteral("31")};
    t.servicos = Valor::fromVariant(
        db.scalar(QStringLiteral("SELECT sum(m.VALORTOTALSERV) AS TOTALSERV FROM QZSRfNFSrM m WHERE ") + condNota, p));
    if (auto r = db.first(QStringLiteral("SELECT sum(i.ValorBaseRet), sum(i.ValorRetencao), sum(i.ValorRetSub), "
                                         "sum(i.ValorAdicional), sum(i.ValorNRetPrinc), sum(i.ValorNRetAdic) "
                                         "FROM QZSRfNFSrIt i JOIN QZSRfNFSrM m ON i.CODIGOEMP = m.CODIGOEMP "
                                         "AND i.CODIGOUNIDADE = m.CODIGOUNIDADE AND i.TIPONOTA = m.TIPONOTA "
                                         "AND i.CnpjPrestador = m.CnpjPrestador AND i.NUMERO = m.NUMERO "
                                         "AND i.SERIE = m.SERIE WHERE ") + condNota,
                          p)) {
        t.baseRetencao = Valor::fromVariant(r->value(0));
        t.retencaoPrincipal = Valor::fromVariant(r->value(1)) + Valor::fromVariant(r->value(2));
        t.retencaoAdicional = Valor::fromVariant(r->value(3));
        t.naoRetidoPrincipalLinhas = Valor::fromVariant(r->value(4));
        t.naoRetidoAdicionalLinhas = Valor::fromVariant(r->value(5));
    }
    // The references of the month itself, while the provider and taker have a document in it.
    for (bool adicional : {false, true}) {
        const QString tab = processosNaoRetencao(adicional).config().table;
        const QVariant s = db.scalar(
            QStringLiteral("SELECT sum(r.%1) FROM %2 r WHERE r.CODIGOEMP = ? AND r.CODIGOUNIDADE = ? AND r.TIPONOTA = ? "
                           "AND r.CnpjPrestador = ? AND r.TInscEstabTom = ? AND r.InscEstabTom = ? AND r.MesApuracao = ? "
                           "AND EXISTS (SELECT 1 FROM QZSRfNFSrM m WHERE m.CODIGOEMP = r.CODIGOEMP "
                           "AND m.CODIGOUNIDADE = r.CODIGOUNIDADE AND m.TIPONOTA = r.TIPONOTA "
                           "AND m.CnpjPrestador = r.CnpjPrestador AND m.TInscEstabTom = r.TInscEstabTom "
                           "AND m.InscEstabTom = r.InscEstabTom AND m.DATAEMISSAO >= ? AND m.DATAEMISSAO <= ?)")
                .arg(colunaValorNaoRetencao(adicional), tab),
            QVariantList{p[0], p[1], p[2], p[3], p[4], p[5], f.mes, p[6], p[7]});
        (adicional ? t.naoRetidoAdicionalProcessos : t.naoRetidoPrincipalProcessos) = Valor::fromVariant(s);
    }
    return t;
}

}  // namespace vexqz::reinf
