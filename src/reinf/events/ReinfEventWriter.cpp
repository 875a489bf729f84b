/*
 * Turns a company's database rows and the run's parameters into Reinf XML events, then writes them
 * to disk as one group of files. monta() calls the builders in a fixed order, and R-1000 has to
 * come first because it checks the period and fills m_nrInsc, which the later ids and headers use.
 * A builder reads and checks its rows before it opens the XML, and a bad value stops the run with
 * an ErroEventoReinf naming the row. Finished events collect in m_eventos, and their ids share one
 * stamp and a running m_sequencia. gravaEventosReinf then names the files by event code and
 * commits them together with the removal of older ones.
 */
#include "reinf/events/ReinfEventWriter.h"

#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QXmlStreamWriter>
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "common/Regras.h"
#include "files/ArquivoSaida.h"
#include "run/LongRun.h"
#include "files/OutputFileGroup.h"
#include "platform/Database.h"

namespace vexqz::reinf {

namespace {

// A NULL column comes back as an empty string, so the checks below treat NULL and blank text
// alike.
QString texto(const QSqlQuery& q, const char* coluna) { return q.value(QLatin1String(coluna)).toString(); }
QString texto(const StreamedRead& q, const char* coluna) { return texto(q.query(), coluna); }

// Compares with ASCII 0 to 9 because QChar::isDigit would also accept digits of other scripts.
// "33.145.098/0001-24" gives "33145098000124", and text without digits gives an empty string.
QString digitos(const QString& texto) {
    QString d;
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) d += c;
    return d;
}

// An invalid date, which is what a missing one becomes, is refused along with years outside 2000
// to 2099.
bool anoDoLeiaute(const QDate& d) { return d.isValid() && d.year() >= 2000 && d.year() <= 2099; }

// The day is dropped: 15 March 2024 gives "2024-03". An invalid date would give an empty string,
// so callers check the date first.
QString mesLeiaute(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM")); }

// Names the row of a message: "R-2010, documento 1234/1 do prestador 33145098000124".
[[noreturn]] void recusa(const QString& linha, const QString& campo, const QString& valor) {
    // Callers rely on this not returning: they dereference an optional right after it, or end a
    // non-void function with it.
    throw ErroEventoReinf(QStringLiteral("%1: %2 inválido ou não informado (\"%3\"). Verifique e corrija.")
                              .arg(linha, campo, valor));
}

// Gives the layout text of a required amount. The checks run in two steps because valorReinf
// answers nullopt both for a negative and for an oversized value, and the user needs to know which
// one it was.
QString valorExigido(const QString& linha, const QString& campo, const QVariant& coluna) {
    const Valor v = Valor::fromVariant(coluna);
    if (v < Valor()) {
        throw ErroEventoReinf(QStringLiteral("%1: %2 negativo (%3). Verifique e corrija.")
                                  .arg(linha, campo, v.toDisplay(2)));
    }
    // Negatives are already gone here, so an empty result can only mean a text of more than 17
    // characters.
    const auto t = valorReinf(v);
    if (!t) recusa(linha, campo, v.toDisplay(2));
    return *t;
}

// A text the layout takes from 1 to `maximo` characters; empty only when optional.
QString textoExigido(const QString& linha, const QString& campo, const QString& valor, int maximo,
                     bool opcional = false) {
    // The length is measured after trimming, so padding from the database does not count against
    // `maximo`. A longer text is refused, not cut, and the message quotes the value as it was
    // stored.
    const QString t = withoutTrailingWhitespace(valor).trimmed();
    if ((t.isEmpty() && !opcional) || t.size() > maximo) recusa(linha, campo, valor);
    return t;
}

// Digits only, with one of the lengths given (a formatted number loses its punctuation).
QString digitosExigidos(const QString& linha, const QString& campo, const QString& valor,
                        std::initializer_list<int> tamanhos, bool opcional = false) {
    // Digits and the usual punctuation pass this first check; a letter is refused instead of being
    // dropped. "12A45" therefore fails here and cannot turn into 1245.
    const QString bruto = valor.trimmed();
    static const QRegularExpression formato(QStringLiteral("^[0-9./\\-() ]*$"));
    if (!formato.match(bruto).hasMatch()) recusa(linha, campo, valor);
    const QString d = digitos(bruto);
    // For an optional field, punctuation alone such as "-" counts as nothing informed.
    if (d.isEmpty() && opcional) return {};
    // The count must equal one of the lengths exactly: "33.145.098/0001-24" passes for {14}
    // because 14 digits are left.
    for (int n : tamanhos)
        if (d.size() == n) return d;
    recusa(linha, campo, valor);
}

// A phone: its digits, 1 to 13 of them; empty when none was kept.
QString telefone(const QString& linha, const QString& campo, const QString& valor) {
    // More lenient than digitosExigidos: other characters are dropped, so "(11) 5555-0100" gives
    // "1155550100". Text that holds no digit at all is refused, because leaving it out would
    // silently lose what the user typed; a blank field simply gives an empty string.
    const QString d = digitos(valor);
    if (d.size() > 13 || (d.isEmpty() && !valor.trimmed().isEmpty())) recusa(linha, campo, valor);
    return d;
}

// One of the codes the layout allows.
QString codigoExigido(const QString& linha, const QString& campo, const QString& valor, const QString& padrao) {
    // `padrao` is regular expression text. The (?:...) group makes ^ and $ hold for the whole of
    // it; without the group, in a list such as "0[1-5]|0[89]" the anchors would bind to the outer
    // alternatives only and longer texts could pass.
    const QString t = valor.trimmed();
    if (!QRegularExpression(QStringLiteral("^(?:%1)$").arg(padrao)).match(t).hasMatch()) recusa(linha, campo, valor);
    return t;
}

// A suspension code: its digits (up to 14), or nothing for a blank code, which is left out.
QString codigoSuspensao(const QString& linha, const QString& campo, const QString& valor) {
    const QString t = valor.trimmed();
    if (t.size() > 14 || !allDigits(t)) recusa(linha, campo, valor);
    return t;
}

// The event's XML: the Reinf element with the event's schema, the event element and its
// id; elements are opened, filled and closed in layout order.
class EventoXml {
public:
    // Leaves two elements open, Reinf and the event itself, which fechaEvento closes at the end.
    // The schema name and the element name come separately because they can differ, as in
    // evtInfoContribuinte and evtInfoContri.
    EventoXml(const QString& esquema, const QString& elemento, const QString& id) : m_w(&m_bytes) {
        m_w.setAutoFormatting(true);
        m_w.setAutoFormattingIndent(-1);  // one TAB per level
        m_w.writeStartDocument();
        m_w.writeStartElement(QStringLiteral("Reinf"));
        // Has to come while the Reinf start tag is still open, so that the xmlns lands on it and
        // the elements inside inherit it.
        m_w.writeDefaultNamespace(kSchemaBaseReinf + esquema + QLatin1Char('/') + kVersaoLeiaute);
        m_w.writeStartElement(elemento);
        // An attribute can only be written directly after its start tag, before any child or text.
        m_w.writeAttribute(QStringLiteral("id"), id);
    }
    void abre(const QString& nome) { m_w.writeStartElement(nome); }
    // Closes the innermost open element and takes no name, so the calls to abre and fecha must
    // pair up in nesting order.
    void fecha() { m_w.writeEndElement(); }
    // The writer escapes characters such as & and <, so callers pass plain text. Empty content
    // still produces the element; use opcional to leave it out.
    void valor(const QString& nome, const QString& conteudo) { m_w.writeTextElement(nome, conteudo); }
    // An optional element: left out when empty.
    void opcional(const QString& nome, const QString& conteudo) {
        if (!conteudo.isEmpty()) valor(nome, conteudo);
    }
    // A child element of a group; an optional one is left out when empty.
    struct Filho {
        QString nome, conteudo;
        // False by default, so a two-part entry in a list is a required child and a third part
        // `true` marks it optional.
        bool opcional = false;
    };
    // Writes into the element that is already open, in the order of the list, which must be the
    // order the layout wants. Use it where more children follow; grupo also opens and closes the
    // element.
    void valores(std::initializer_list<Filho> filhos) {
        for (const Filho& f : filhos) {
            if (f.opcional) opcional(f.nome, f.conteudo);
            else valor(f.nome, f.conteudo);
        }
    }
    // A group of values: the element, its children in order, closed.
    void grupo(const QString& nome, std::initializer_list<Filho> filhos) {
        abre(nome);
        valores(filhos);
        fecha();
    }
    QByteArray termina() {
        // writeEndDocument also closes any element still open, so a forgotten fecha shows up as
        // wrong nesting in the XML and not as an error.
        m_w.writeEndDocument();
        return m_bytes;
    }

private:
    // Declared before m_w because members are built in declaration order and the writer receives
    // this array's address in the constructor.
    QByteArray m_bytes;
    QXmlStreamWriter m_w;
};

// Service document of R-2010/R-2020 with the values the event writes, checked.
struct ItemServico {
    // One service line. It holds the amounts as text ready for the XML and, where the group has a
    // total, once more as numbers.
    QString tpServico;
    QString base, retencao, retSub, nRetPrinc, serv15, serv20, serv25, adicional, nRetAdic;
    // Added up for the group totals, so a total is rounded once after summing and is not built
    // from texts already rounded.
    Valor vBase, vRetencao, vRetSub, vNRetPrinc, vAdicional, vNRetAdic;
};

struct DocumentoServico {
    // prestador, numero, serie, unidade, tipoNota and tInsc stay as the database returned them,
    // because later queries bind them as keys. insc, indObra and, for R-2010, indCPRB are replaced
    // by their checked form.
    QString unidade, tipoNota, prestador, numero, serie, tInsc, insc, indObra, indCPRB;
    // The forms written to the XML, trimmed and checked. They are kept apart from the stored
    // numero and serie, which must still match the rows of the line table.
    QString serieXml, numeroXml, dtEmissao, vlrBruto, obs;
    Valor bruto;
    QVector<ItemServico> itens;
};

struct ProcessoRetencao {
    // Shared by the retention processes of R-2010 and R-2020 and by the activity processes of
    // R-2060, whose XML differs only in the element names.
    QString tpProc, nrProc, codSusp, valor;
};

// A process group: type, number, suspension code (left out when blank) and value, under the
// element and child names the event gives them.
void grupoProcesso(EventoXml& x, const QString& elemento, const QString& tipo, const QString& numero,
                   const QString& suspensao, const QString& valor, const ProcessoRetencao& p) {
    x.grupo(elemento, {{tipo, p.tpProc}, {numero, p.nrProc}, {suspensao, p.codSusp, true}, {valor, p.valor}});
}

}  // namespace

// Gives a 14-digit stamp later than the last one handed out, and stores it in `ultimo` for the
// next call. If the last stamp was 10:15:30 and the server says 10:15:30 again, or an earlier
// time, the result is 10:15:31. Ids built from different stamps cannot collide even when their
// sequence numbers are equal.
QString carimboExecucao(const QDateTime& servidor, QDateTime& ultimo) {
    // Milliseconds are dropped before comparing. Otherwise 10:15:30.900 would count as later than
    // 10:15:30.100 although both print the same stamp.
    QDateTime t(servidor.date(), QTime(servidor.time().hour(), servidor.time().minute(), servidor.time().second()));
    if (ultimo.isValid() && t <= ultimo) t = ultimo.addSecs(1);
    ultimo = t;
    return t.toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString carimboExecucao(const QDateTime& servidor) {
    // Lives as long as the process, so successive runs in it get increasing stamps.
    static QDateTime ultimo;
    return carimboExecucao(servidor, ultimo);
}

// Builds the 36-character id: "ID1", the 8-digit root, six zeros, the 14-digit stamp and the
// sequence in five digits. Root 33145098, stamp 20240315101530 and sequence 1 give
// ID1331450980000002024031510153000001. The padding sets a minimum width only, so the length holds
// up to sequence 99999.
QString idEvento(const QString& raizCnpj, const QString& carimbo, int sequencia) {
    return QStringLiteral("ID1") + raizCnpj + QStringLiteral("000000") + carimbo +
           QStringLiteral("%1").arg(sequencia, 5, 10, QLatin1Char('0'));
}

// Leading blanks stay, and a text made of blanks gives an empty string. Callers that also want the
// left side cleaned add trimmed().
QString withoutTrailingWhitespace(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace()) --n;
    return text.left(n);
}

// Writes an amount with two decimals and a decimal comma: 1234.5 becomes "1234,50". Returns
// nothing for a negative or oversized amount and leaves the error message to the caller, who knows
// which row and field it is.
std::optional<QString> valorReinf(const Valor& valor) {
    if (valor < Valor()) return std::nullopt;
    QString t = valor.arredondado(2).toPlain(2);
    // The limit counts the separator and the two decimals, which leaves 14 digits for the integer
    // part.
    if (t.size() > 17) return std::nullopt;
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

// Splits at the first dot of the file name, so the event code can go between the two parts.
// "out/a.b/reinf.2024.xml" gives "out/a.b/reinf" and ".2024.xml".
NomeSaidaReinf divideNomeSaida(const QString& nome) {
    // Takes the last separator of either kind, so dots in folder names are not mistaken for the
    // extension. Without a separator this is -1 and the search below starts at 0.
    const qsizetype barra = std::max(nome.lastIndexOf(QLatin1Char('/')), nome.lastIndexOf(QLatin1Char('\\')));
    const qsizetype ponto = nome.indexOf(QLatin1Char('.'), barra + 1);
    if (ponto < 0) return {nome, QStringLiteral(".xml")};
    return {nome.left(ponto), nome.mid(ponto)};
}

// `indice` counts from zero within the code. Base "out/reinf" and code 2010 give
// "out/reinf2010.xml" when there is one event, and "out/reinf2010-001.xml" for the first of
// several.
QString nomeArquivoEvento(const NomeSaidaReinf& nome, const QString& codigo, int indice, int total) {
    const QString numero = total > 1 ? QStringLiteral("-%1").arg(indice + 1, 3, 10, QLatin1Char('0')) : QString();
    return nome.base + codigo + numero + nome.extensao;
}

// The stamp is fixed here for all events of the object, so within a run only the sequence number
// tells the ids apart.
GeradorEventosReinf::GeradorEventosReinf(ParametrosReinf parametros, QString carimbo)
    : m_p(std::move(parametros)), m_carimbo(std::move(carimbo)) {}

// Counts up before use, so the first id ends in 00001. Needs m_nrInsc, which GeraEventoR1000 sets.
QString GeradorEventosReinf::proximoId() { return idEvento(m_nrInsc, m_carimbo, ++m_sequencia); }

void GeradorEventosReinf::etapa(const QString& texto) {
    // The progress callback is optional, so it is tested before the call.
    if (aoIniciarEvento) aoIniciarEvento(texto);
}

// Builds the events and returns them in sending order: tables first, then the periodic events,
// then their closing. An ErroEventoReinf from any builder passes straight through, so the caller
// gets either the complete list or none.
QVector<EventoReinf> GeradorEventosReinf::monta() {
    // Starting from an empty list and sequence zero lets the same object be run again without
    // duplicated events or numbers carried over.
    m_eventos.clear();
    m_sequencia = 0;
    etapa(QStringLiteral("Gerando Registros do evento R-1000 - Informações do Contribuinte, conforme parâmetros "
                         "informados"));
    // Goes first: it validates the dates that later builders format without checking again, and it
    // sets the root of the CNPJ they put in ids and headers.
    GeraEventoR1000();
    GeraEventoR1070();
    etapa(QStringLiteral("Gerando R-2010 - Retenção Contribuição Previdenciária - Serviços Tomados"));
    GeraEventoR2010();
    etapa(QStringLiteral("Gerando R-2020 - Retenção Contribuição Previdenciária - Serviços Prestados"));
    GeraEventoR2020();
    etapa(QStringLiteral("Gerando R-2060 - Contribuição Previdenciária sobre a Receita"));
    GeraEventoR2060();
    etapa(QStringLiteral("Gerando R-2099 - Fechamento dos Eventos Periódicos"));
    GeraEventoR2099();
    return m_eventos;
}

namespace {
// ideEvento and ideContri, common to every event.
void cabecalho(EventoXml& x, const ParametrosReinf& p, const QString& nrInsc, bool retificacao, bool periodo) {
    // `retificacao` is true for R-2010, R-2020 and R-2060, and `periodo` for those and R-2099. The
    // two table events, R-1000 and R-1070, pass false for both and so carry neither the
    // rectification flag nor the month.
    x.abre(QStringLiteral("ideEvento"));
    if (retificacao) {
        x.valor(QStringLiteral("indRetif"), p.retificadora ? QStringLiteral("2") : QStringLiteral("1"));
        // The receipt is written only when rectifying. It is trimmed again here because the format
        // checks discard the trimmed text they return.
        if (p.retificadora) x.valor(QStringLiteral("nrRecibo"), withoutTrailingWhitespace(p.recibo).trimmed());
    }
    // The month comes from the first day of the period; R-1000 has already checked its year.
    if (periodo) x.valor(QStringLiteral("perApur"), mesLeiaute(p.inicial));
    x.valor(QStringLiteral("tpAmb"), p.ambiente);
    x.valor(QStringLiteral("procEmi"), QStringLiteral("1"));
    x.valor(QStringLiteral("verProc"), kVerProc);
    x.fecha();
    x.grupo(QStringLiteral("ideContri"), {{QStringLiteral("tpInsc"), QStringLiteral("1")}, {QStringLiteral("nrInsc"), nrInsc}});
}

// Closes the event and Reinf elements.
QByteArray fechaEvento(EventoXml& x) {
    // Expects exactly the two elements the EventoXml constructor opened, so a builder must have
    // closed all of its own before calling this.
    x.fecha();
    x.fecha();
    return x.termina();
}
}  // namespace

// ---- R-1000 ----------------------------------------------------------------------------

void GeradorEventosReinf::GeraEventoR1000() {
    // The company alone: its municipality would only give a code the event never writes.
    const QString linha = QStringLiteral("R-1000, empresa %1").arg(m_p.empresa);
    const auto empresa =
        gBancoDados().first(QStringLiteral("SELECT CGC FROM EMPRESA WHERE Codigo = ?"), {m_p.empresa});
    // A company that is not found gives an empty text, which the next check refuses, so no
    // separate error is needed.
    const QString cgc = empresa ? empresa->value(0).toString() : QString();
    // All 14 digits are required although only the root is kept: 33145098000124 gives 33145098.
    m_nrInsc = digitosExigidos(linha, QStringLiteral("CNPJ da empresa (CGC)"), cgc, {14}).left(8);

    const QString periodo = QStringLiteral("R-1000");
    // Both ends of the period are checked once here on behalf of the whole run.
    if (!anoDoLeiaute(m_p.inicial) || !anoDoLeiaute(m_p.final))
        recusa(periodo, QStringLiteral("Período"), m_p.inicial.toString(QStringLiteral("dd/MM/yyyy")));
    const QString classTrib = codigoExigido(periodo, QStringLiteral("Classificação Tributária"), m_p.classTrib,
                                            QStringLiteral("[0-9]{2}"));
    // Only the check matters and its result is dropped. The receipt must be five groups of digits
    // joined by hyphens, in the shape of "1-02-0003-0004-5". Testing it here stops a rectifying
    // run before any process or document is read.
    if (m_p.retificadora) {
        codigoExigido(periodo, QStringLiteral("Número do Recibo da Escrituração"), m_p.recibo,
                      QStringLiteral("[0-9]{1,18}-[0-9]{2}-[0-9]{4}-[0-9]{4}-[0-9]{1,18}"));
    }
    // The message prefix names the contact, and each label names the field in brackets, so the
    // user can tell which registration to correct.
    const QString ctt = QStringLiteral("R-1000, contato %1").arg(m_p.contato.nome.trimmed());
    const QString nmCtt = textoExigido(ctt, QStringLiteral("Nome (AEMPR_RAZAO_SOCIAL)"), m_p.contato.nome, 70);
    const QString cpfCtt = digitosExigidos(ctt, QStringLiteral("CPF (AEMPR_CPF)"), m_p.contato.cpf, {11});
    // Both phones may be blank, in which case the XML leaves them out.
    const QString foneFixo = telefone(ctt, QStringLiteral("Telefone (AEMPR_FONE_CONT1)"), m_p.contato.foneFixo);
    const QString foneCel = telefone(ctt, QStringLiteral("Celular (AEMPR_FAX_CONT1)"), m_p.contato.foneCelular);
    // The last argument makes the e-mail optional, but one longer than 60 characters is still
    // refused.
    const QString emailCtt =
        textoExigido(ctt, QStringLiteral("E-mail (AEMPR_OBSERVACOES)"), m_p.contato.email, 60, true);
    // The developer's data gets its own prefix, because its field names in the messages repeat
    // those of the contact.
    const QString sh = QStringLiteral("R-1000, empresa desenvolvedora %1").arg(m_p.softHouse.razaoSocial.trimmed());
    const QString cnpjSh = digitosExigidos(sh, QStringLiteral("CNPJ (AEMPR_CGC)"), m_p.softHouse.cnpj, {14});
    const QString nmRazao =
        textoExigido(sh, QStringLiteral("Razão Social (AEMPR_RAZAO_SOCIAL)"), m_p.softHouse.razaoSocial, 115);
    const QString nmCont = textoExigido(sh, QStringLiteral("Contato (AEMPR_NOME_CONT1)"), m_p.softHouse.contato, 70);
    const QString foneSh = telefone(sh, QStringLiteral("Telefone (AEMPR_FONE_CONT1)"), m_p.softHouse.telefone);
    const QString emailSh =
        textoExigido(sh, QStringLiteral("E-mail (AEMPR_OBSERVACOES)"), m_p.softHouse.email, 60, true);

    // The number is taken after the checks, and as the first id of a run it ends in 00001.
    const QString id = proximoId();
    EventoXml x(QStringLiteral("evtInfoContribuinte"), QStringLiteral("evtInfoContri"), id);
    cabecalho(x, m_p, m_nrInsc, false, false);
    x.abre(QStringLiteral("infoContri"));
    // This builder sends the company's data only as an inclusion; it has no path for a change or
    // an exclusion.
    x.abre(QStringLiteral("inclusao"));
    // The validity written is the period of the run itself, in months.
    x.grupo(QStringLiteral("idePeriodo"), {{QStringLiteral("iniValid"), mesLeiaute(m_p.inicial)},
                                           {QStringLiteral("fimValid"), mesLeiaute(m_p.final)}});
    x.abre(QStringLiteral("infoCadastro"));
    x.valor(QStringLiteral("classTrib"), classTrib);
    // This indicator and the three after it go out as the parameters hold them; only classTrib
    // passed a check above.
    x.valor(QStringLiteral("indEscrituracao"), m_p.indEscrituracao);
    x.valor(QStringLiteral("indDesoneracao"), m_p.indDesoneracao);
    x.valor(QStringLiteral("indAcordoIsenMulta"), m_p.indAcordoIsenMulta);
    x.valor(QStringLiteral("indSitPJ"), QString::number(m_p.indSitPJ));
    x.grupo(QStringLiteral("contato"), {{QStringLiteral("nmCtt"), nmCtt},
                                        {QStringLiteral("cpfCtt"), cpfCtt},
                                        {QStringLiteral("foneFixo"), foneFixo, true},
                                        {QStringLiteral("foneCel"), foneCel, true},
                                        {QStringLiteral("email"), emailCtt, true}});
    x.grupo(QStringLiteral("softHouse"), {{QStringLiteral("cnpjSoftHouse"), cnpjSh},
                                          {QStringLiteral("nmRazao"), nmRazao},
                                          {QStringLiteral("nmCont"), nmCont},
                                          {QStringLiteral("telefone"), foneSh, true},
                                          {QStringLiteral("email"), emailSh, true}});
    x.fecha();  // infoCadastro
    x.fecha();  // inclusao
    x.fecha();  // infoContri
    // The code goes without "R-" because it becomes part of the file name and the key by which the
    // files are counted.
    m_eventos << EventoReinf{QStringLiteral("1000"), id, fechaEvento(x)};
}

// ---- R-1070 ----------------------------------------------------------------------------

void GeradorEventosReinf::GeraEventoR1070() {
    struct Suspensao {
        QString cod, ind, data, deposito;
    };
    struct Processo {
        // `acao` is the name of the XML element that wraps the process. An empty fimValid means an
        // open-ended validity, and the fields from autoria on stay empty for an exclusion.
        QString acao, tpProc, nrProc, iniValid, fimValid, autoria, uf, municipio, vara;
        QVector<Suspensao> suspensoes;
    };
    // Collected in full before any XML is built, so a bad row stops the run before the first
    // R-1070 event takes a number.
    QVector<Processo> processos;
    Database& db = gBancoDados();
    // Sorting by StatusEv first puts inclusions before changes and changes before exclusions, and
    // the events keep that order.
    StreamedRead q(db,
        QStringLiteral("SELECT CODIGOUNIDADE, TipoProcesso, NumeroProc, DtIniVal, DtFimVal, Autoria, UfVara, MunVara, "
                       "idVara, StatusEv FROM QZSRfContPr WHERE CODIGOEMP = ? AND StatusEv NOT IN ('2', '5') "
                       "ORDER BY StatusEv, CODIGOUNIDADE, TipoProcesso, NumeroProc"),
        {m_p.empresa});
    while (q.next()) {
        // Each row read is a step of the run: the desk repaints.
        LongRun::pulse();
        Processo p;
        const QString unidade = texto(q, "CODIGOUNIDADE");
        const QString numero = texto(q, "NumeroProc");
        const QString linha = QStringLiteral("R-1070, processo %1 da unidade %2")
                                  .arg(withoutTrailingWhitespace(numero), unidade.trimmed());
        // Statuses 1, 3 and 4 choose the action. Any other value that gets past the query's filter
        // stops the run, since there is no element to send it under.
        const QString status = texto(q, "StatusEv");
        if (status == QLatin1String("1")) p.acao = QStringLiteral("inclusao");
        else if (status == QLatin1String("3")) p.acao = QStringLiteral("alteracao");
        else if (status == QLatin1String("4")) p.acao = QStringLiteral("exclusao");
        else recusa(linha, QStringLiteral("Status do evento (StatusEv)"), status);
        p.tpProc = codigoExigido(linha, QStringLiteral("Tipo do processo (TipoProcesso)"), texto(q, "TipoProcesso"),
                                 QStringLiteral("[12]"));
        p.nrProc = textoExigido(linha, QStringLiteral("Número do processo (NumeroProc)"), numero, 21);
        // Both dates are optional in the row as far as reading goes, but a missing start fails the
        // next check, while a missing end is accepted.
        const QDate ini = dataDoBanco(q.value(QStringLiteral("DtIniVal")));
        if (!anoDoLeiaute(ini)) recusa(linha, QStringLiteral("Início da validade (DtIniVal)"), ini.toString());
        p.iniValid = mesLeiaute(ini);
        const QDate fim = dataDoBanco(q.value(QStringLiteral("DtFimVal")));
        // An end on the same day as the start is accepted; an earlier one is refused. An absent
        // end skips the whole test.
        if (fim.isValid() && (!anoDoLeiaute(fim) || fim < ini))
            recusa(linha, QStringLiteral("Fim da validade (DtFimVal)"), fim.toString(QStringLiteral("dd/MM/yyyy")));
        if (fim.isValid()) p.fimValid = mesLeiaute(fim);
        // An exclusion only identifies the process, so its authorship, court and suspensions are
        // neither read nor checked and cannot block it.
        if (p.acao != QLatin1String("exclusao")) {
            p.autoria = codigoExigido(linha, QStringLiteral("Autoria (Autoria)"), texto(q, "Autoria"),
                                      QStringLiteral("[12]"));
            // Court data is required for type 2 alone, the same type that writes dadosProcJud
            // below.
            if (p.tpProc == QLatin1String("2")) {
                p.uf = codigoExigido(linha, QStringLiteral("UF da vara (UfVara)"), texto(q, "UfVara"),
                                     QStringLiteral("[A-Za-z]{2}"));
                p.municipio = digitosExigidos(linha, QStringLiteral("Município da vara (MunVara)"),
                                              texto(q, "MunVara"), {7});
                // Taken as text of exactly four characters, so leading zeros are kept and letters
                // are allowed.
                p.vara = withoutTrailingWhitespace(texto(q, "idVara"));
                if (p.vara.size() != 4) recusa(linha, QStringLiteral("Identificação da vara (idVara)"), p.vara);
            }
            // The key is bound with the texts as read from the process row, not with the trimmed
            // p.nrProc, so that it matches the stored rows.
            QSqlQuery s = db.select(
                QStringLiteral("SELECT CodSusp, IndSusp, DtDecisao, IndDeposito FROM QZSRfContPrSu WHERE CODIGOEMP = ? "
                               "AND CODIGOUNIDADE = ? AND TipoProcesso = ? AND NumeroProc = ? "
                               "AND StatusEv NOT IN ('2', '5') ORDER BY CodSusp"),
                {m_p.empresa, unidade, texto(q, "TipoProcesso"), numero});
            while (s.next()) {
                const QString ls = linha + QStringLiteral(", suspensão %1").arg(texto(s, "CodSusp").trimmed());
                Suspensao su;
                su.cod = codigoSuspensao(ls, QStringLiteral("Código da suspensão (CodSusp)"), texto(s, "CodSusp"));
                // The pattern takes 01 to 05, 08 to 13, 90 and 92.
                su.ind = codigoExigido(ls, QStringLiteral("Indicativo da suspensão (IndSusp)"), texto(s, "IndSusp"),
                                       QStringLiteral("0[1-5]|0[89]|1[0-3]|9[02]"));
                const QDate d = dataDoBanco(s.value(QStringLiteral("DtDecisao")));
                // The message gets an empty value because an invalid date has no text to show.
                if (!d.isValid()) recusa(ls, QStringLiteral("Data da decisão (DtDecisao)"), QString());
                su.data = d.toString(Qt::ISODate);
                su.deposito = codigoExigido(ls, QStringLiteral("Depósito (IndDeposito)"), texto(s, "IndDeposito"),
                                            QStringLiteral("[SN]"));
                p.suspensoes << su;
            }
            // The layout asks for one to fifty suspensions of a process sent or changed.
            if (p.suspensoes.isEmpty() || p.suspensoes.size() > 50)
                recusa(linha, QStringLiteral("Suspensões a enviar (QZSRfContPrSu)"),
                       QString::number(p.suspensoes.size()));
        }
        processos << p;
    }
    // One process per event, in its own action.
    for (const Processo& p : processos) {
        // Every process read above gets its own id and its own event.
        const QString id = proximoId();
        EventoXml x(QStringLiteral("evtTabProcesso"), QStringLiteral("evtTabProcesso"), id);
        cabecalho(x, m_p, m_nrInsc, false, false);
        x.abre(QStringLiteral("infoProcesso"));
        x.abre(p.acao);
        x.abre(QStringLiteral("ideProcesso"));
        x.valor(QStringLiteral("tpProc"), p.tpProc);
        x.valor(QStringLiteral("nrProc"), p.nrProc);
        x.valor(QStringLiteral("iniValid"), p.iniValid);
        // An open-ended validity leaves the element out.
        x.opcional(QStringLiteral("fimValid"), p.fimValid);
        // The same condition as when reading, so the fields written here are exactly those that
        // were filled and checked.
        if (p.acao != QLatin1String("exclusao")) {
            x.valor(QStringLiteral("indAutoria"), p.autoria);
            for (const Suspensao& s : p.suspensoes) {
                x.grupo(QStringLiteral("infoSusp"), {{QStringLiteral("codSusp"), s.cod, true},
                                                     {QStringLiteral("indSusp"), s.ind},
                                                     {QStringLiteral("dtDecisao"), s.data},
                                                     {QStringLiteral("indDeposito"), s.deposito}});
            }
            if (p.tpProc == QLatin1String("2")) {
                // Upper-cased on writing because the check also accepts small letters: "sp" goes
                // out as "SP".
                x.grupo(QStringLiteral("dadosProcJud"), {{QStringLiteral("ufVara"), p.uf.toUpper()},
                                                         {QStringLiteral("codMunic"), p.municipio},
                                                         {QStringLiteral("idVara"), p.vara}});
            }
        }
        x.fecha();  // ideProcesso
        x.fecha();  // action
        x.fecha();  // infoProcesso
        m_eventos << EventoReinf{QStringLiteral("1070"), id, fechaEvento(x)};
    }
}

// ---- R-2010 and R-2020 -----------------------------------------------------------------

void GeradorEventosReinf::GeraEventoR2010() { geraServicos(true); }
void GeradorEventosReinf::GeraEventoR2020() { geraServicos(false); }

// Builds R-2010 or R-2020 in three passes: read and check the documents, attach the service lines
// to each, then turn each run of neighbours with the same key into one event. The sort order of
// the first query and the key of the last pass depend on each other, so change them together.
void GeradorEventosReinf::geraServicos(bool tomados) {
    const QString evento = tomados ? QStringLiteral("R-2010") : QStringLiteral("R-2020");
    // In the notes table, type E feeds the services taken and type S the services provided.
    const QString tipoNota = tomados ? QStringLiteral("E") : QStringLiteral("S");
    if (m_p.retificadora)
        codigoExigido(evento, QStringLiteral("Número do Recibo da Escrituração"), m_p.recibo,
                      QStringLiteral("[0-9]{1,18}-[0-9]{2}-[0-9]{4}-[0-9]{4}-[0-9]{1,18}"));
    // Dates are bound as yyyyMMdd text, the form in which DATAEMISSAO is stored; in that form text
    // order is date order. Both ends of the period are included.
    const QString inicio = m_p.inicial.toString(QStringLiteral("yyyyMMdd"));
    const QString fim = m_p.final.toString(QStringLiteral("yyyyMMdd"));
    // Groups: R-2010 by establishment or works, its indicator and the provider; R-2020 by
    // own establishment, taker and indicator. One event per group.
    const QString ordem = tomados ? QStringLiteral("TInscEstabTom, InscEstabTom, IndObra, CnpjPrestador")
                                  : QStringLiteral("CnpjPrestador, TInscEstabTom, InscEstabTom, IndObra");
    Database& db = gBancoDados();
    // The columns inserted at %1 are the group key and must stay first, since grouping only
    // compares neighbours. The columns after them just settle the order of documents inside a
    // group. Column names cannot be bound, hence the text insertion.
    StreamedRead q(db,
        QStringLiteral("SELECT CODIGOUNIDADE, TIPONOTA, CnpjPrestador, NUMERO, SERIE, TInscEstabTom, InscEstabTom, "
                       "IndObra, IndCPRB, DATAEMISSAO, VALORTOTALSERV, Observacao FROM QZSRfNFSrM "
                       "WHERE CODIGOEMP = ? AND TIPONOTA = ? AND DATAEMISSAO >= ? AND DATAEMISSAO <= ? "
                       "ORDER BY %1, DATAEMISSAO, NUMERO, SERIE, CODIGOUNIDADE")
            .arg(ordem),
        {m_p.empresa, tipoNota, inicio, fim});
    QVector<DocumentoServico> documentos;
    while (q.next()) {
        LongRun::pulse();
        // The raw texts come first because the key columns are needed unchanged for the queries on
        // lines and processes.
        DocumentoServico d;
        d.unidade = texto(q, "CODIGOUNIDADE");
        d.tipoNota = texto(q, "TIPONOTA");
        d.prestador = texto(q, "CnpjPrestador");
        d.numero = texto(q, "NUMERO");
        d.serie = texto(q, "SERIE");
        d.tInsc = texto(q, "TInscEstabTom");
        d.insc = texto(q, "InscEstabTom");
        d.indObra = texto(q, "IndObra");
        d.indCPRB = texto(q, "IndCPRB");
        const QString linha = QStringLiteral("%1, documento %2/%3 do prestador %4")
                                  .arg(evento, withoutTrailingWhitespace(d.numero), withoutTrailingWhitespace(d.serie),
                                       d.prestador.trimmed());
        // The checked text is not assigned back: tInsc stays as stored because the process query
        // binds it, and it is trimmed when written to the XML.
        codigoExigido(linha, QStringLiteral("Tipo de inscrição do tomador (TInscEstabTom)"), d.tInsc,
                      QStringLiteral("[14]"));
        // The inscription right-trimmed: a CNPJ has 14 digits, a CNO 12.
        d.insc =
            digitosExigidos(linha, QStringLiteral("Inscrição do tomador (InscEstabTom)"),
                            withoutTrailingWhitespace(d.insc), {d.tInsc.trimmed() == QLatin1String("1") ? 14 : 12});
        d.indObra = codigoExigido(linha, QStringLiteral("Indicativo de obra (IndObra)"), d.indObra,
                                  QStringLiteral("[0-2]"));
        // Checked only. The stored text is kept, since it is both a query key and part of the
        // group key.
        digitosExigidos(linha, QStringLiteral("CNPJ do prestador (CnpjPrestador)"), d.prestador, {14});
        // R-2010 alone writes indCPRB, so R-2020 does not reject a document over it.
        if (tomados)
            d.indCPRB = codigoExigido(linha, QStringLiteral("Indicativo de CPRB (IndCPRB)"), d.indCPRB,
                                      QStringLiteral("[01]"));
        // The series is required: a blank one stops the run, as does one of more than five
        // characters.
        d.serieXml = textoExigido(linha, QStringLiteral("Série (SERIE)"), d.serie, 5);
        d.numeroXml = textoExigido(linha, QStringLiteral("Número (NUMERO)"), d.numero, 15);
        // Parsing also rejects impossible days such as 20240230. A good value is rewritten:
        // "20240315" becomes "2024-03-15".
        const QDate emissao = QDate::fromString(texto(q, "DATAEMISSAO"), QStringLiteral("yyyyMMdd"));
        if (!emissao.isValid()) recusa(linha, QStringLiteral("Data de emissão (DATAEMISSAO)"), texto(q, "DATAEMISSAO"));
        d.dtEmissao = emissao.toString(Qt::ISODate);
        // Kept as a number for the group total; the text below is what the document itself shows.
        // valorExigido refuses a negative, so the sums contain none.
        d.bruto = Valor::fromVariant(q.value(QStringLiteral("VALORTOTALSERV")));
        d.vlrBruto = valorExigido(linha, QStringLiteral("Valor total dos serviços (VALORTOTALSERV)"),
                                  q.value(QStringLiteral("VALORTOTALSERV")));
        d.obs = textoExigido(linha, QStringLiteral("Observação (Observacao)"), texto(q, "Observacao"), 250, true);
        documentos << d;
    }
    // Ends the streamed read before the queries per document start on the same database.
    q.finish();

    for (DocumentoServico& d : documentos) {
        LongRun::pulse();
        const QString linha = QStringLiteral("%1, documento %2/%3 do prestador %4")
                                  .arg(evento, d.numeroXml, d.serieXml, d.prestador.trimmed());
        // All six key parts are bound as stored. With the trimmed numeroXml or serieXml a padded
        // value might not find its lines.
        QSqlQuery it = db.select(
            QStringLiteral("SELECT Servico, ValorBaseRet, ValorRetencao, ValorRetSub, ValorNRetPrinc, ValorServ15, "
                           "ValorServ20, ValorServ25, ValorAdicional, ValorNRetAdic FROM QZSRfNFSrIt "
                           "WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND TIPONOTA = ? AND CnpjPrestador = ? "
                           "AND NUMERO = ? AND SERIE = ? ORDER BY Servico"),
            {m_p.empresa, d.unidade, d.tipoNota, d.prestador, d.numero, d.serie});
        while (it.next()) {
            ItemServico i;
            const QString li = linha + QStringLiteral(", serviço %1").arg(texto(it, "Servico").trimmed());
            i.tpServico = digitosExigidos(li, QStringLiteral("Código do serviço (Servico)"), texto(it, "Servico"), {9});
            // Returns the checked text of a column and, when `soma` is given, also stores the
            // number there. It works on the current row of `it`, and the column name serves as the
            // field label in messages.
            auto v = [&](const char* coluna, Valor* soma = nullptr) {
                const QVariant bruto = it.value(QLatin1String(coluna));
                if (soma) *soma = Valor::fromVariant(bruto);
                return valorExigido(li, QLatin1String(coluna), bruto);
            };
            i.base = v("ValorBaseRet", &i.vBase);
            i.retencao = v("ValorRetencao", &i.vRetencao);
            i.retSub = v("ValorRetSub", &i.vRetSub);
            i.nRetPrinc = v("ValorNRetPrinc", &i.vNRetPrinc);
            // These three have no total in the event, so no number is kept for them.
            i.serv15 = v("ValorServ15");
            i.serv20 = v("ValorServ20");
            i.serv25 = v("ValorServ25");
            i.adicional = v("ValorAdicional", &i.vAdicional);
            i.nRetAdic = v("ValorNRetAdic", &i.vNRetAdic);
            d.itens << i;
        }
        // The layout asks for one to nine service lines per document.
        if (d.itens.isEmpty() || d.itens.size() > 9)
            recusa(linha, QStringLiteral("Itens do documento (QZSRfNFSrIt)"), QString::number(d.itens.size()));
    }

    // Text such as "202403", compared with MesApuracao when the retention processes are looked up.
    const QString mes = m_p.final.toString(QStringLiteral("yyyyMM"));
    // Must hold the same columns as `ordem`. If a column stood only here, documents of one group
    // could be separated by the sort and yield two events for the same key.
    auto chave = [tomados](const DocumentoServico& d) {
        return tomados ? QStringList{d.tInsc, d.insc, d.indObra, d.prestador}
                       : QStringList{d.prestador, d.tInsc, d.insc, d.indObra};
    };
    // Reads the suspended retention of a group, either principal or additional. The query uses the
    // group's key and the month and no document number, so the caller asks once per group and not
    // for each document.
    auto processosRetencao = [&](const DocumentoServico& d, bool adicional) {
        QVector<ProcessoRetencao> lista;
        // The two kinds live in separate tables with different value columns. The names come from
        // these literals and go in as text, because a table or column cannot be bound.
        const QString tabela = adicional ? QStringLiteral("QZSRfNFSrPa") : QStringLiteral("QZSRfNFSrPr");
        const QString coluna = adicional ? QStringLiteral("ValorRetAdic") : QStringLiteral("ValorRetPrinc");
        // The references were stored with the inscription blank-padded to 14.
        QSqlQuery r = db.select(
            QStringLiteral("SELECT TipoProcesso, NumeroProc, CodSusp, %1 AS Valor FROM %2 WHERE CODIGOEMP = ? "
                           "AND TIPONOTA = ? AND CnpjPrestador = ? AND TInscEstabTom = ? AND InscEstabTom = ? "
                           "AND MesApuracao = ? ORDER BY 1, 2, 3")
                .arg(coluna, tabela),
            {m_p.empresa, d.tipoNota, d.prestador, d.tInsc, d.insc.leftJustified(14, QLatin1Char(' ')), mes});
        while (r.next()) {
            const QString lr =
                QStringLiteral("%1, processo %2 do prestador %3 (%4)")
                    .arg(evento, withoutTrailingWhitespace(texto(r, "NumeroProc")), d.prestador.trimmed(), tabela);
            ProcessoRetencao p;
            p.tpProc = codigoExigido(lr, QStringLiteral("Tipo do processo (TipoProcesso)"), texto(r, "TipoProcesso"),
                                     QStringLiteral("[12]"));
            p.nrProc = textoExigido(lr, QStringLiteral("Número do processo (NumeroProc)"), texto(r, "NumeroProc"), 21);
            p.codSusp = codigoSuspensao(lr, QStringLiteral("Código da suspensão (CodSusp)"), texto(r, "CodSusp"));
            // The original column name is the label, since the alias Valor would tell the user
            // nothing.
            p.valor = valorExigido(lr, coluna, r.value(QStringLiteral("Valor")));
            lista << p;
        }
        // No process at all is fine here; more than fifty stops the run.
        if (lista.size() > 50)
            recusa(evento + QStringLiteral(", prestador ") + d.prestador.trimmed(), tabela,
                   QString::number(lista.size()));
        return lista;
    };

    // Count the groups first: a kind that yields several events numbers its files.
    for (qsizetype inicioGrupo = 0; inicioGrupo < documentos.size();) {
        // The group is the half-open range from inicioGrupo to fimGrupo. With keys A, A, B the
        // first pass covers 0 to 2 and the second 2 to 3.
        qsizetype fimGrupo = inicioGrupo + 1;
        while (fimGrupo < documentos.size() && chave(documentos.at(fimGrupo)) == chave(documentos.at(inicioGrupo)))
            ++fimGrupo;
        // Stands for the whole group wherever a key column is written, since those are equal in
        // all its documents.
        const DocumentoServico& primeiro = documentos.at(inicioGrupo);
        // The group's totals are the sums of its own documents and lines.
        Valor bruto, base, retPrinc, retAdic, nRetPrinc, nRetAdic;
        for (qsizetype k = inicioGrupo; k < fimGrupo; ++k) {
            const DocumentoServico& d = documentos.at(k);
            bruto += d.bruto;
            for (const ItemServico& i : d.itens) {
                base += i.vBase;
                // The principal retention of the group includes the subcontractors' part: a line
                // with 110.00 and 20.00 adds 130.00.
                retPrinc += i.vRetencao + i.vRetSub;
                retAdic += i.vAdicional;
                nRetPrinc += i.vNRetPrinc;
                nRetAdic += i.vNRetAdic;
            }
        }
        const QString lg = QStringLiteral("%1, prestador %2 e tomador %3").arg(evento, primeiro.prestador, primeiro.insc);
        // Each amount passed its own check, but the sum can still outgrow the 17 characters. The
        // message then names the provider and the taker, as no single document is at fault.
        auto total = [&](const QString& campo, const Valor& v) {
            const auto t = valorReinf(v);
            if (!t) recusa(lg, campo, v.toDisplay(2));
            return *t;
        };
        // Fetched before the id is taken, so a bad process row stops the run before this event is
        // numbered or opened.
        const QVector<ProcessoRetencao> principais = processosRetencao(primeiro, false);
        const QVector<ProcessoRetencao> adicionais = processosRetencao(primeiro, true);

        const QString id = proximoId();
        EventoXml x(tomados ? QStringLiteral("evtTomadorServicos") : QStringLiteral("evtPrestadorServicos"),
                    tomados ? QStringLiteral("evtServTom") : QStringLiteral("evtServPrest"), id);
        cabecalho(x, m_p, m_nrInsc, true, true);
        // The two events nest in opposite ways: R-2010 has the establishment or works outside and
        // the provider inside, R-2020 the provider outside and the taker inside. Both branches
        // leave three elements open, which the shared closing calls below depend on.
        if (tomados) {
            x.abre(QStringLiteral("infoServTom"));
            x.abre(QStringLiteral("ideEstabObra"));
            x.valor(QStringLiteral("tpInscEstab"), primeiro.tInsc.trimmed());
            x.valor(QStringLiteral("nrInscEstab"), primeiro.insc);
            x.valor(QStringLiteral("indObra"), primeiro.indObra);
            x.abre(QStringLiteral("idePrestServ"));
            x.valor(QStringLiteral("cnpjPrestador"), primeiro.prestador);
        } else {
            x.abre(QStringLiteral("infoServPrest"));
            x.abre(QStringLiteral("ideEstabPrest"));
            // Fixed at 1 because the provider was required to have the 14 digits of a CNPJ.
            x.valor(QStringLiteral("tpInscEstabPrest"), QStringLiteral("1"));
            x.valor(QStringLiteral("nrInscEstabPrest"), primeiro.prestador);
            x.abre(QStringLiteral("ideTomador"));
            x.valor(QStringLiteral("tpInscTomador"), primeiro.tInsc.trimmed());
            x.valor(QStringLiteral("nrInscTomador"), primeiro.insc);
            x.valor(QStringLiteral("indObra"), primeiro.indObra);
        }
        // The totals come before the documents in the XML, which is why they were summed in a
        // separate loop beforehand.
        x.valor(QStringLiteral("vlrTotalBruto"), total(QStringLiteral("vlrTotalBruto"), bruto));
        x.valor(QStringLiteral("vlrTotalBaseRet"), total(QStringLiteral("vlrTotalBaseRet"), base));
        x.valor(QStringLiteral("vlrTotalRetPrinc"), total(QStringLiteral("vlrTotalRetPrinc"), retPrinc));
        x.valor(QStringLiteral("vlrTotalRetAdic"), total(QStringLiteral("vlrTotalRetAdic"), retAdic));
        x.valor(QStringLiteral("vlrTotalNRetPrinc"), total(QStringLiteral("vlrTotalNRetPrinc"), nRetPrinc));
        x.valor(QStringLiteral("vlrTotalNRetAdic"), total(QStringLiteral("vlrTotalNRetAdic"), nRetAdic));
        // Not part of the group key, so the value comes from the group's first document.
        if (tomados) x.valor(QStringLiteral("indCPRB"), primeiro.indCPRB);
        for (qsizetype k = inicioGrupo; k < fimGrupo; ++k) {
            LongRun::pulse();
            const DocumentoServico& d = documentos.at(k);
            x.abre(QStringLiteral("nfs"));
            x.valores({{QStringLiteral("serie"), d.serieXml},
                       {QStringLiteral("numDocto"), d.numeroXml},
                       {QStringLiteral("dtEmissaoNF"), d.dtEmissao},
                       {QStringLiteral("vlrBruto"), d.vlrBruto},
                       {QStringLiteral("obs"), d.obs, true}});
            for (const ItemServico& i : d.itens)
                x.grupo(QStringLiteral("infoTpServ"), {{QStringLiteral("tpServico"), i.tpServico},
                                                       {QStringLiteral("vlrBaseRet"), i.base},
                                                       {QStringLiteral("vlrRetencao"), i.retencao},
                                                       {QStringLiteral("vlrRetSub"), i.retSub},
                                                       {QStringLiteral("vlrNRetPrinc"), i.nRetPrinc},
                                                       {QStringLiteral("vlrServicos15"), i.serv15},
                                                       {QStringLiteral("vlrServicos20"), i.serv20},
                                                       {QStringLiteral("vlrServicos25"), i.serv25},
                                                       {QStringLiteral("vlrAdicional"), i.adicional},
                                                       {QStringLiteral("vlrNRetAdic"), i.nRetAdic}});
            x.fecha();
        }
        // All principal processes are written before the additional ones, and both follow the last
        // document.
        for (const ProcessoRetencao& p : principais)
            grupoProcesso(x, QStringLiteral("infoProcRetPr"), QStringLiteral("tpProcRetPrinc"),
                          QStringLiteral("nrProcRetPrinc"), QStringLiteral("codSuspPrinc"), QStringLiteral("valorPrinc"),
                          p);
        for (const ProcessoRetencao& p : adicionais)
            grupoProcesso(x, QStringLiteral("infoProcRetAd"), QStringLiteral("tpProcRetAdic"),
                          QStringLiteral("nrProcRetAdic"), QStringLiteral("codSuspAdic"), QStringLiteral("valorAdic"), p);
        // These three calls match the three elements opened in either branch above.
        x.fecha();  // idePrestServ / ideTomador
        x.fecha();  // ideEstabObra / ideEstabPrest
        x.fecha();  // infoServTom / infoServPrest
        m_eventos << EventoReinf{tomados ? QStringLiteral("2010") : QStringLiteral("2020"), id, fechaEvento(x)};
        // Moves to the first document after the group; the loop header has no step of its own.
        inicioGrupo = fimGrupo;
    }
}

// ---- R-2060 ----------------------------------------------------------------------------

void GeradorEventosReinf::GeraEventoR2060() {
    const QString evento = QStringLiteral("R-2060");
    if (m_p.retificadora)
        codigoExigido(evento, QStringLiteral("Número do Recibo da Escrituração"), m_p.recibo,
                      QStringLiteral("[0-9]{1,18}-[0-9]{2}-[0-9]{4}-[0-9]{4}-[0-9]{1,18}"));
    // The regime row is matched by this month, while the activity details are matched by the two
    // dates below.
    const QString mes = m_p.inicial.toString(QStringLiteral("yyyyMM"));
    const QString inicio = m_p.inicial.toString(QStringLiteral("yyyyMMdd"));
    const QString fim = m_p.final.toString(QStringLiteral("yyyyMMdd"));
    Database& db = gBancoDados();
    // The establishment's totals are its regime row of the month; the activities sum the
    // details of the period.
    StreamedRead q(db,
        QStringLiteral("SELECT r.CODIGOUNIDADE AS CodigoUnidade, u.CGC AS CGCUnidade, r.ValorRecTot AS ValorRecTot, "
                       "r.ValorRecAtv AS ValorRecAtv, r.ValorRecAtvOut AS ValorRecAtvOut, d.CodAtividade AS CodAtividade, "
                       "sum(d.ValorRecAtv) AS TValorRecAtv, sum(d.ValorRecExc) AS TValorRecExc, "
                       "sum(d.ValorRecAdc) AS TValorRecAdc, sum(d.BaseCalcRec) AS TBaseCalcRec, "
                       "sum(d.ValorContPrev) AS TValorContPrev "
                       "FROM QZSRfDetCPrev d, QZSRfRegACPrev r, UNIDADE u "
                       "WHERE r.CODIGOEMP = ? AND r.MesApuracao = ? AND u.CODIGOEMP = r.CODIGOEMP "
                       "AND u.CODIGO = r.CODIGOUNIDADE AND d.CODIGOEMP = r.CODIGOEMP "
                       "AND d.CODIGOUNIDADE = r.CODIGOUNIDADE AND d.DataInicial >= ? AND d.DataFinal <= ? "
                       "GROUP BY r.CODIGOUNIDADE, u.CGC, r.ValorRecTot, r.ValorRecAtv, r.ValorRecAtvOut, d.CodAtividade "
                       "ORDER BY 1, 6"),
        {m_p.empresa, mes, inicio, fim});
    struct Ajuste {
        QString tp, cod, valor, descricao, data;
    };
    struct Atividade {
        // Amounts already in layout text. The sums were made by the database, so no numbers are
        // kept here.
        QString codigo, recAtv, recExc, recAdc, base, contrib;
        QVector<Ajuste> ajustes;
        QVector<ProcessoRetencao> processos;
    };
    struct Estabelecimento {
        // `unidade` keeps the stored text, as it is both the mark of a new establishment and a key
        // of the later queries.
        QString unidade, cnpj, recTot, cpApur, cprbSusp;
        QVector<Atividade> atividades;
    };
    QVector<Estabelecimento> estabelecimentos;
    while (q.next()) {
        LongRun::pulse();
        const QString unidade = texto(q, "CodigoUnidade");
        const QString linha = QStringLiteral("%1, unidade %2").arg(evento, unidade.trimmed());
        // A change of unit starts a new establishment. Rows 01/A, 01/B and 02/A give two of them,
        // with two activities and one.
        if (estabelecimentos.isEmpty() || estabelecimentos.last().unidade != unidade) {
            Estabelecimento e;
            e.unidade = unidade;
            e.cnpj = digitosExigidos(linha, QStringLiteral("CNPJ da unidade (CGC)"), texto(q, "CGCUnidade"), {14});
            // The regime values are the same on every row of the unit, so they are read once, from
            // its first row, and not added up.
            e.recTot = valorExigido(linha, QStringLiteral("ValorRecTot"), q.value(QStringLiteral("ValorRecTot")));
            e.cpApur = valorExigido(linha, QStringLiteral("ValorRecAtv"), q.value(QStringLiteral("ValorRecAtv")));
            e.cprbSusp =
                valorExigido(linha, QStringLiteral("ValorRecAtvOut"), q.value(QStringLiteral("ValorRecAtvOut")));
            estabelecimentos << e;
        }
        Atividade a;
        const QString la = linha + QStringLiteral(", atividade %1").arg(texto(q, "CodAtividade").trimmed());
        a.codigo = texto(q, "CodAtividade").trimmed();
        // The length must be exactly eight after trimming; the characters themselves are not
        // checked.
        if (a.codigo.size() != 8) recusa(la, QStringLiteral("Código da atividade (CodAtividade)"), a.codigo);
        // The sum is read through its T alias, but the message uses the name of the table column.
        a.recAtv = valorExigido(la, QStringLiteral("ValorRecAtv"), q.value(QStringLiteral("TValorRecAtv")));
        a.recExc = valorExigido(la, QStringLiteral("ValorRecExc"), q.value(QStringLiteral("TValorRecExc")));
        a.recAdc = valorExigido(la, QStringLiteral("ValorRecAdc"), q.value(QStringLiteral("TValorRecAdc")));
        a.base = valorExigido(la, QStringLiteral("BaseCalcRec"), q.value(QStringLiteral("TBaseCalcRec")));
        a.contrib = valorExigido(la, QStringLiteral("ValorContPrev"), q.value(QStringLiteral("TValorContPrev")));
        // last() is valid here because the test above adds an establishment on the first row.
        estabelecimentos.last().atividades << a;
    }
    // Ends the streamed read before the queries per activity begin.
    q.finish();
    // Second pass: adds the adjustments and the processes to each activity, through references so
    // that the stored items are the ones changed.
    for (Estabelecimento& e : estabelecimentos) {
        for (Atividade& a : e.atividades) {
            LongRun::pulse();
            const QString la = QStringLiteral("%1, unidade %2, atividade %3").arg(evento, e.unidade.trimmed(), a.codigo);
            // One list of values serves both queries below, so their conditions must keep this
            // order.
            const QVariantList chave{m_p.empresa, e.unidade, inicio, fim, a.codigo};
            QSqlQuery aj = db.select(
                QStringLiteral("SELECT TpAjuste, CodAjuste, ValorAjuste, Descricao, DataRefAj FROM QZSRfDetCPrevA "
                               "WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND DataInicial >= ? AND DataFinal <= ? "
                               "AND CodAtividade = ? ORDER BY 1, 2"),
                chave);
            while (aj.next()) {
                const QString l = la + QStringLiteral(", ajuste %1/%2").arg(texto(aj, "TpAjuste"), texto(aj, "CodAjuste"));
                Ajuste j;
                j.tp = codigoExigido(l, QStringLiteral("Tipo do ajuste (TpAjuste)"), texto(aj, "TpAjuste"),
                                     QStringLiteral("[01]"));
                bool ok = false;
                // Goes through a number to drop leading zeros: "07" is written as "7". Text that
                // is not a number fails `ok`, and values outside 1 to 11 are refused.
                const int cod = texto(aj, "CodAjuste").trimmed().toInt(&ok);
                if (!ok || cod < 1 || cod > 11) recusa(l, QStringLiteral("Código do ajuste (CodAjuste)"), texto(aj, "CodAjuste"));
                j.cod = QString::number(cod);
                j.valor = valorExigido(l, QStringLiteral("ValorAjuste"), aj.value(QStringLiteral("ValorAjuste")));
                j.descricao = textoExigido(l, QStringLiteral("Descrição (Descricao)"), texto(aj, "Descricao"), 20);
                // DataRefAj holds only year and month. Adding a day makes it a full date that can
                // be validated: "202403" becomes "20240301" and is written as "2024-03".
                const QDate ref = QDate::fromString(texto(aj, "DataRefAj") + QStringLiteral("01"),
                                                    QStringLiteral("yyyyMMdd"));
                if (!anoDoLeiaute(ref)) recusa(l, QStringLiteral("Mês de referência (DataRefAj)"), texto(aj, "DataRefAj"));
                j.data = mesLeiaute(ref);
                a.ajustes << j;
            }
            QSqlQuery pr = db.select(
                QStringLiteral("SELECT TipoProcesso, NumeroProc, CodSusp, ValorCPRBSusp FROM QZSRfDetCPrevP "
                               "WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND DataInicial >= ? AND DataFinal <= ? "
                               "AND CodAtividade = ? ORDER BY 1, 2, 3"),
                chave);
            while (pr.next()) {
                const QString l =
                    la + QStringLiteral(", processo %1").arg(withoutTrailingWhitespace(texto(pr, "NumeroProc")));
                ProcessoRetencao p;
                p.tpProc = codigoExigido(l, QStringLiteral("Tipo do processo (TipoProcesso)"), texto(pr, "TipoProcesso"),
                                         QStringLiteral("[12]"));
                p.nrProc = textoExigido(l, QStringLiteral("Número do processo (NumeroProc)"), texto(pr, "NumeroProc"), 21);
                p.codSusp = codigoSuspensao(l, QStringLiteral("Código da suspensão (CodSusp)"), texto(pr, "CodSusp"));
                p.valor = valorExigido(l, QStringLiteral("ValorCPRBSusp"), pr.value(QStringLiteral("ValorCPRBSusp")));
                a.processos << p;
            }
            // An activity may have no process, but not more than fifty. Adjustments have no such
            // limit here.
            if (a.processos.size() > 50)
                recusa(la, QStringLiteral("Processos (QZSRfDetCPrevP)"), QString::number(a.processos.size()));
        }
    }
    // One establishment per event.
    for (const Estabelecimento& e : std::as_const(estabelecimentos)) {
        // The number is taken once all establishments have passed their checks.
        const QString id = proximoId();
        EventoXml x(QStringLiteral("evtInfoCPRB"), QStringLiteral("evtCPRB"), id);
        cabecalho(x, m_p, m_nrInsc, true, true);
        x.abre(QStringLiteral("infoCPRB"));
        x.abre(QStringLiteral("ideEstab"));
        // Type 1 is fixed because the unit's CGC was required to have 14 digits. The element stays
        // open after these values for the activities.
        x.valores({{QStringLiteral("tpInscEstab"), QStringLiteral("1")},
                   {QStringLiteral("nrInscEstab"), e.cnpj},
                   {QStringLiteral("vlrRecBrutaTotal"), e.recTot},
                   {QStringLiteral("vlrCPApurTotal"), e.cpApur},
                   {QStringLiteral("vlrCPRBSuspTotal"), e.cprbSusp}});
        for (const Atividade& a : e.atividades) {
            // Stays open for the adjustments and processes, which go inside their activity and
            // after its values.
            x.abre(QStringLiteral("tipoCod"));
            x.valores({{QStringLiteral("codAtivEcon"), a.codigo},
                       {QStringLiteral("vlrRecBrutaAtiv"), a.recAtv},
                       {QStringLiteral("vlrExcRecBruta"), a.recExc},
                       {QStringLiteral("vlrAdicRecBruta"), a.recAdc},
                       {QStringLiteral("vlrBcCPRB"), a.base},
                       {QStringLiteral("vlrCPRBapur"), a.contrib}});
            for (const Ajuste& j : a.ajustes)
                x.grupo(QStringLiteral("tipoAjuste"), {{QStringLiteral("tpAjuste"), j.tp},
                                                       {QStringLiteral("codAjuste"), j.cod},
                                                       {QStringLiteral("vlrAjuste"), j.valor},
                                                       {QStringLiteral("descAjuste"), j.descricao},
                                                       {QStringLiteral("dtAjuste"), j.data}});
            for (const ProcessoRetencao& p : a.processos)
                grupoProcesso(x, QStringLiteral("infoProc"), QStringLiteral("tpProc"), QStringLiteral("nrProc"),
                              QStringLiteral("codSusp"), QStringLiteral("vlrCPRBSusp"), p);
            x.fecha();  // tipoCod
        }
        x.fecha();  // ideEstab
        x.fecha();  // infoCPRB
        m_eventos << EventoReinf{QStringLiteral("2060"), id, fechaEvento(x)};
    }
}

// ---- R-2099 ----------------------------------------------------------------------------

void GeradorEventosReinf::GeraEventoR2099() {
    // The first signatory of the company; the accountant's phone when the parameters have one.
    const auto sig = gBancoDados().first(
        QStringLiteral("SELECT t.NomeTITULAR, t.CPFTITULAR, t.EMAIL AS TITEMAIL, p.TELContaDOR "
                       "FROM TITULAR t LEFT JOIN PARAMCONTABIL p ON p.CODIGOEMP = t.CodigoEmp "
                       "WHERE t.CodigoEmp = ? AND t.SIGNATARIO = 'S' ORDER BY t.SEQUENCIATITULAR"),
        {m_p.empresa});
    // Without a signatory there is no closing event and no error: the run keeps the events built
    // so far.
    if (!sig) return;
    const QString linha = QStringLiteral("R-2099, signatário %1").arg(sig->value(0).toString().trimmed());
    // Values are read by position, so the indexes 0 to 3 follow the order of the SELECT: name,
    // CPF, e-mail, phone.
    const QString nome = textoExigido(linha, QStringLiteral("Nome (NomeTITULAR)"), sig->value(0).toString(), 70);
    const QString cpf = digitosExigidos(linha, QStringLiteral("CPF (CPFTITULAR)"), sig->value(1).toString(), {11});
    const QString email = textoExigido(linha, QStringLiteral("E-mail (EMAIL)"), sig->value(2).toString(), 60, true);
    // The left join keeps a signatory whose company has no PARAMCONTABIL row; the phone is then
    // NULL, reads as empty and is left out.
    const QString fone = telefone(linha, QStringLiteral("Telefone do contador (TELContaDOR)"), sig->value(3).toString());

    const QString id = proximoId();
    EventoXml x(QStringLiteral("evtFechamento"), QStringLiteral("evtFechaEvPer"), id);
    // Carries the month but no rectification flag, even when the run is a rectifying one.
    cabecalho(x, m_p, m_nrInsc, false, true);
    auto sn = [](bool marcado) { return marcado ? QStringLiteral("S") : QStringLiteral("N"); };
    x.grupo(QStringLiteral("ideRespInf"), {{QStringLiteral("nmResp"), nome},
                                           {QStringLiteral("cpfResp"), cpf},
                                           {QStringLiteral("telefone"), fone, true},
                                           {QStringLiteral("email"), email, true}});
    // The closing flags stand beside the person responsible, not inside.
    x.abre(QStringLiteral("infoFech"));
    // The flags come from the parameters, not from the events in m_eventos, so they can say S even
    // where no event was built.
    x.valor(QStringLiteral("evtServTm"), sn(m_p.servicosTomados));
    x.valor(QStringLiteral("evtServPr"), sn(m_p.servicosPrestados));
    // This group and the two after it are fixed at N; no builder here produces such events.
    x.valor(QStringLiteral("evtAssDespRec"), QStringLiteral("N"));
    x.valor(QStringLiteral("evtAssDespRep"), QStringLiteral("N"));
    x.valor(QStringLiteral("evtComProd"), QStringLiteral("N"));
    x.valor(QStringLiteral("evtCPRB"), sn(m_p.cprb));
    x.valor(QStringLiteral("evtPgtos"), sn(m_p.pagamentos));
    // The first month without movement: the period's, when the box is ticked.
    if (m_p.semMovimento) x.valor(QStringLiteral("compSemMovto"), mesLeiaute(m_p.inicial));
    x.fecha();
    m_eventos << EventoReinf{QStringLiteral("2099"), id, fechaEvento(x)};
}

// ---- Files -----------------------------------------------------------------------------

QStringList gravaEventosReinf(const QString& nomeSaida, const QVector<EventoReinf>& eventos,
                              const std::function<void(const QString&)>& aoGravarArquivo) {
    // Writes one file per event and returns their final names in event order. The new files go to
    // side paths first and take their places in the commit at the end, together with the removal
    // of leftovers.
    const NomeSaidaReinf nome = divideNomeSaida(nomeSaida);
    // Counted before the first file is written, because its name already depends on whether more
    // events of the same code follow.
    QHash<QString, int> totais;
    for (const EventoReinf& e : eventos) ++totais[e.codigo];
    QHash<QString, int> indices;
    QStringList gravados;
    OutputFileGroup grupo;
    try {
        for (const EventoReinf& e : eventos) {
            // operator[] starts a new code at 0 and the increment comes after use, so three R-2010
            // events get the indexes 0, 1 and 2 and the endings -001 to -003.
            const QString arquivo = nomeArquivoEvento(nome, e.codigo, indices[e.codigo]++, totais.value(e.codigo));
            // aside() gives the path to write to, while `gravados` keeps the final name that
            // callers want to see.
            ArquivoSaida saida(grupo.aside(arquivo), Codificacao::Utf8);
            saida.abre();
            saida.escreveBytes(e.xml);
            // Finishes this one file; the set as a whole still waits for grupo.commit().
            saida.confirma();
            LongRun::pulse();
            gravados << arquivo;
            // Called before the group is committed, so it reports progress and does not mean that
            // the file is already in place.
            if (aoGravarArquivo) aoGravarArquivo(arquivo);
        }
        // What an earlier run left under this base name goes with the same commit, so the
        // folder holds one run.
        const QFileInfo base(nome.base + QStringLiteral("X"));
        const QDir pasta = base.absoluteDir();
        // The X added above guarantees a file name even when the base ends in a folder separator;
        // removing it leaves the bare prefix, which may be empty.
        const QString prefixo = base.fileName().chopped(1);
        // Matches only names this writer could have given for the same base and extension. For the
        // prefix "reinf", "reinf2010-002.xml" matches and "reinf2010b.xml" does not. Prefix and
        // extension are escaped because a dot or bracket in them would otherwise act as a pattern.
        const QRegularExpression padrao(QStringLiteral("^%1(1000|1070|2010|2020|2060|2099)(-[0-9]{3})?%2$")
                                            .arg(QRegularExpression::escape(prefixo),
                                                 QRegularExpression::escape(nome.extensao)));
        QSet<QString> deste;
        // Turned into absolute paths to compare equal with the folder entries below, even when the
        // output name was relative. Without this a file just written could be marked for removal.
        for (const QString& g : std::as_const(gravados)) deste.insert(QFileInfo(g).absoluteFilePath());
        for (const QString& entrada : pasta.entryList(QDir::Files)) {
            if (!padrao.match(entrada).hasMatch()) continue;
            const QString caminho = pasta.absoluteFilePath(entrada);
            // If an earlier run left reinf2010-001 to -003 and this one writes a single
            // reinf2010.xml, the three numbered files are marked here.
            if (!deste.contains(caminho)) grupo.removeOnCommit(caminho);
        }
        // Comes after the last file and the last mark, because what is added to the group later
        // would miss this commit.
        grupo.commit();
    } catch (const ErroArquivo& e) {
        // The same type is thrown again with the group's description of the error. Other
        // exceptions, such as one from the callback, pass through unchanged.
        throw ErroArquivo(grupo.describe(e.texto()));
    }
    return gravados;
}

}  // namespace vexqz::reinf
