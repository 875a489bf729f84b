/*
 * Writes a SPED tax file for PIS/PASEP and COFINS, block by block, from database reads. gera()
 * opens the output, prepares the shared state and runs the blocks in file order; each block opens
 * cursors on the queries that m_fontes builds, turns rows into LinhaSped records and passes them
 * to escreve(). The counters kept by the output file feed the closing records, the decision to
 * write block P and the totals of block 9, so a block can rely just on counts of what was written
 * before it. Documents with child records are walked together with one detail reader per child
 * type, all given the same document key. Failures leave through terminaFalha(), which releases the
 * reads and the file before the error goes on to the caller.
 */
#include "sped/generator/GeradorSped.h"

#include <vector>

#include "common/Consultas.h"
#include "platform/Database.h"
#include "sped/generator/CursorSped.h"

namespace vexqz {

namespace {
// A document number stored as all zeros stands for no document; these two lengths are what the
// stored values are compared with.
const QString kZeros14 = QStringLiteral("00000000000000");
const QString kZeros11 = QStringLiteral("00000000000");

QString digito(int codigo) { return QString::number(codigo); }
}  // namespace

// Keeps the folder and shortens the extension to three characters, counted from the first dot of
// the name: "/tmp/efd.text" becomes "/tmp/efd.tex", and "/tmp/efd.2020.txt" becomes
// "/tmp/efd.202". Dots in the folder part do not count, because the name is split off first.
QString NomeArquivoSped(const QString& caminho) {
    // Either slash may separate folders, so the later of the two wins. With neither present both
    // searches give -1, which makes the folder empty and the name the whole path.
    const int barra = int(std::max(caminho.lastIndexOf(QLatin1Char('/')), caminho.lastIndexOf(QLatin1Char('\\'))));
    const QString pasta = caminho.left(barra + 1);
    const QString nome = caminho.mid(barra + 1);
    const int ponto = int(nome.indexOf(QLatin1Char('.')));
    // Without a dot there is nothing to shorten and the path is returned unchanged.
    if (ponto < 0) return caminho;
    return pasta + nome.left(ponto) + nome.mid(ponto, 4);
}

// m_fontes is built from m_p, not from the parameter, which has been moved from by then. Members
// are initialised in the order the class declares them, so m_p must stay declared before m_fontes.
GeradorSped::GeradorSped(ParametrosSped parametros, const LayoutSped& layout)
    : m_p(std::move(parametros)),
      m_layout(layout),
      m_fontes(m_p.empresa, m_p.dataInicial, m_p.dataFinal, m_p.dialeto, layout.temComunicacao) {}

GeradorSped::~GeradorSped() = default;

// Runs one generation and returns the number of lines written. An ErroArquivo reaches the caller
// as ErroGeracaoSped with the same text; every other exception passes through with its own type.
// Both paths clean up first, so the object holds no open file after a failure.
qint64 GeradorSped::gera(const QString& caminho) {
    const QString nome = NomeArquivoSped(caminho);
    // Created before the try block, so terminaFalha() can count on m_arquivo being set whatever
    // fails inside it.
    m_arquivo = std::make_unique<ArquivoSaida>(nome, Codificacao::Latin1);
    m_arquivo->aoProgredir = aoProgredir;
    // One step per block with a status text (block 9 has none).
    m_arquivo->defineEtapas(int(m_layout.blocos.size()) - 1);
    m_substituidos = 0;
    // The reads before block 0 starts (the situations, the run's scratch table) are block 0's:
    // a failure there names it.
    m_blocoAtual = QStringLiteral("0");
    try {
        m_arquivo->abre();
        // Sent before the other preparation so that the long document reads can run while the
        // tables are set up and block 0 is written.
        antecipaLeituras();
        // Cleared so that a second run on the same object does not keep situation codes that have
        // since left the table.
        m_situacoes.clear();
        {
            CursorSped s({QStringLiteral("SELECT CODIGO, CANCELADO FROM QZSRFSitDoc"), {}});
            for (; s.valido(); s.proximo()) m_situacoes.insert(s["CODIGO"].toString(), s["CANCELADO"].toString());
        }
        // The scratch table is removed, created and filled in this order. The first removal takes
        // care of a table left behind by a run that could not remove its own.
        removeUsados();
        for (const QString& sql : m_fontes.CriaUsados()) gBancoDados().execute(sql);
        // The text and its parameters come from two separate calls, so PreencheUsados() has to
        // give the same statement each time for the two to fit together.
        gBancoDados().execute(m_fontes.PreencheUsados().sql, m_fontes.PreencheUsados().parametros);
        bloco0();
        blocoA();
        blocoC();
        blocoD();
        blocoF();
        blocoM();
        // Block P depends on at least one 0145 having been written, not just on the layout. The
        // count is taken from the records already in the file, so this test has to come after
        // bloco0().
        if (m_layout.temBlocoP && contagem(QStringLiteral("0145")) > 0) blocoP();
        bloco1();
        GeraBloco9();
        // Reached when every block, including the totals of block 9, has been written without an
        // exception; the failure path drops the file without this call.
        m_arquivo->confirma();
    } catch (const ErroArquivo& e) {
        terminaFalha();
        throw ErroGeracaoSped(e.texto());
    } catch (...) {
        terminaFalha();
        throw;
    }
    // The substitutions and counters belong to the output file, so they are copied before it is
    // released. The total returned below is read from the copy.
    m_substituidos = m_arquivo->substituidos();
    m_contadores = m_arquivo->contadores();
    m_arquivo.reset();
    m_antecipadas.reset();
    removeUsados();
    return m_contadores.total();
}

// Ends a failed run: the same cleanup as the successful one, but without confirma(). The counters
// are still copied, so the caller can see how far the run got. It is called from inside the catch
// blocks of gera(), while the original error is waiting to be passed on.
void GeradorSped::terminaFalha() {
    // A read sent ahead and not reached ends with its connection.
    m_antecipadas.reset();
    m_substituidos = m_arquivo->substituidos();
    m_contadores = m_arquivo->contadores();
    m_arquivo.reset();
    removeUsados();
}

void GeradorSped::removeUsados() {
    // The run's scratch table; a failed removal (a connection in a failed state) is harmless,
    // as the next run removes it again before creating it.
    try {
        // Only DatabaseError is swallowed. That also lets terminaFalha() return normally, so the
        // error reported is the one that stopped the run and not a second one from this removal.
        gBancoDados().execute(m_fontes.RemoveUsados());
    } catch (const DatabaseError&) {
    }
}

// Has to run before the first record of a block: escreve() files each line under m_blocoAtual, and
// the block's counters are reset here from the record list of the layout.
void GeradorSped::iniciaBloco(const QString& bloco, const QString& texto) {
    m_blocoAtual = bloco;
    // An empty text reports no progress step. Block 9 uses this, which is why gera() announces one
    // step fewer than the layout has blocks.
    if (!texto.isEmpty()) m_arquivo->etapa(texto);
    // The layout may not know the block; it then starts with an empty record list.
    const BlocoLayout* b = m_layout.bloco(bloco);
    m_arquivo->contadores().zeraBloco(bloco, b ? b->registros : QStringList());
}

// The single way from a record to the file, so that each line is counted by record type and by
// block. The check below exists only in builds with assertions enabled; a release build would
// count a misplaced record in the wrong block.
void GeradorSped::escreve(const LinhaSped& linha) {
    // Records are written inside their own block (the block's first character).
    Q_ASSERT(linha.registro().startsWith(m_blocoAtual));
    m_arquivo->escreveLinha(linha.texto(), linha.registro(), m_blocoAtual);
}

// Number of records of one type written so far in this run. It reads the open file's counters, so
// it can be called only while gera() is running.
qint64 GeradorSped::contagem(const QString& registro) const { return m_arquivo->contadores().registro(registro); }

// Writes the opening record, such as A001 for block A. The indicator is the reverse of the flag:
// "0" says the block has data and "1" says it is empty, so the caller must know whether rows exist
// before it writes anything.
void GeradorSped::abreBloco(const QString& bloco, bool comDados) {
    escreve(LinhaSped(bloco + QStringLiteral("001")) << (comDados ? QStringLiteral("0") : QStringLiteral("1")));
}

// Writes the closing record with the number of lines in the block. The 1 added is the closing line
// itself, not yet counted: a block D without data has D001 alone, so D990 says 2. Nothing may be
// written to the block after this.
void GeradorSped::fechaBloco(const QString& bloco) {
    escreve(LinhaSped(bloco + QStringLiteral("990")) << QString::number(m_arquivo->contadores().bloco(bloco) + 1));
}

// Last field of 0110. A consolidated run states its type of assessment; otherwise the field is "9"
// for the purely cumulative regime (codIncTrib 2) with detailed documents, and empty in the
// remaining cases.
QString GeradorSped::IndRegCum() const {
    if (consolidada()) return digito(m_p.tipoApuracao);
    // Required whenever the period is only cumulative: the detailed criterion is "9".
    if (m_p.codIncTrib == 2 && detalhada()) return QStringLiteral("9");
    return {};
}

// Splits one stored document number into the two separate fields the records need. At most one of
// the outputs is filled, and both are emptied first, so the caller's old values never survive.
void GeradorSped::documentoParticipante(const QVariant& cnpjCpf, QString& cnpj, QString& cpf) {
    const QString c = TextoCampo(cnpjCpf).trimmed();
    cnpj.clear();
    cpf.clear();
    // A blank number and one made only of zeros both mean that no document is known, and both
    // outputs stay empty.
    if (c.isEmpty() || c == kZeros14 || c == kZeros11) return;
    // Length decides the kind. Numbers that lost their leading zeros get them back: 13 digits are
    // padded to a 14-digit CNPJ, while 10 digits are padded to an 11-digit CPF.
    if (c.size() > 11) cnpj = ZerosEsquerda(c, 14);
    else cpf = ZerosEsquerda(c, 11);
}

// Finds the seven-digit IBGE code of a municipality. The same towns come back for establishment
// after establishment and participant after participant, so each pair of state and name is looked
// up once and then answered from m_municipios, which gera() does not clear between runs.
QString GeradorSped::municipio(const QVariant& uf, const QVariant& nome) {
    // The separator keeps state and name apart, so two different pairs cannot run together into
    // the same key.
    const QString chave = uf.toString() + QLatin1Char('|') + nome.toString();
    auto it = m_municipios.find(chave);
    if (it == m_municipios.end())
        it = m_municipios.insert(chave, ZerosEsquerda(CodigoIbgeMunicipio(uf.toString(), nome.toString()), 7));
    return *it;
}

// Country code padded to five digits, cached by the stored code in the same way as municipio().
QString GeradorSped::pais(const QVariant& codigo) {
    auto it = m_paises.find(codigo.toString());
    if (it == m_paises.end())
        it = m_paises.insert(codigo.toString(), ZerosEsquerda(CodigoIbgePais(codigo.toString()), 5));
    return *it;
}

// Gives the CANCELADO mark of a situation as read at the start of the run. A code missing from the
// table gives an empty text, which documentoRegular() does not accept as "N".
QString GeradorSped::cancelado(const QVariant& situacao) { return m_situacoes.value(situacao.toString()); }

// Decides for blocks C and D whether a document is written in full with its child records or in
// the short form. A code must pass both tests: "02" is refused even if the table marks it "N", and
// an unknown code is refused because its mark is empty.
bool GeradorSped::documentoRegular(const QVariant& situacao) {
    // Cancelled, denied and unused numbers keep only their identification, whatever the
    // situation table says of them; so does a code the table does not call regular.
    const QString s = TextoCampo(situacao).trimmed();
    if (s == QLatin1String("02") || s == QLatin1String("03") || s == QLatin1String("04") || s == QLatin1String("05"))
        return false;
    return cancelado(situacao) == QLatin1String("N");
}

// Reads the whole list of establishments into memory and closes its cursor, so that the caller can
// open the reads of each establishment without holding this one. The order of the query is kept,
// and it becomes the order in the file.
GeradorSped::ListaUnidades GeradorSped::unidadesDe(const ConsultaSped& fonte) {
    ListaUnidades unidades;
    for (CursorSped u(fonte); u.valido(); u.proximo()) unidades.emplace_back(u["UNIDADE"].toString(), u["CGCUnidade"]);
    return unidades;
}

// Sends the longest document reads of blocks A and C ahead of their use. When it returns early
// both lists stay unset, and blocoA() and blocoC() then query their establishments themselves.
void GeradorSped::antecipaLeituras() {
    // Anything kept from an earlier run is dropped first, as its establishments may no longer
    // match.
    m_antecipadas.reset();
    m_unidadesA.reset();
    m_unidadesC.reset();
    // Only the detailed lists write the documents one by one.
    if (!AntecipacoesSped::possivel() || !detalhada()) return;
    m_antecipadas = std::make_unique<AntecipacoesSped>();
    m_unidadesC = unidadesDe(m_fontes.FonteC010());
    // Only the first establishment of each block is sent here; the blocks send the following ones
    // as they advance.
    antecipaUnidade(true, 0);
    m_unidadesA = unidadesDe(m_fontes.FonteA010());
    antecipaUnidade(false, 0);
}

// Sends the reads of one establishment. The flag hides the method of the same name inside this
// function. The sources are built by the same calls that blocoA() and blocoC() use for their
// cursors, so a change to one side needs the same change on the other.
void GeradorSped::antecipaUnidade(bool blocoC, std::size_t indice) {
    const std::optional<ListaUnidades>& unidades = blocoC ? m_unidadesC : m_unidadesA;
    // An index past the end is expected: the last establishment of a block still asks for the one
    // after it.
    if (!m_antecipadas || !unidades || indice >= unidades->size()) return;
    const QString& unidade = unidades->at(indice).first;
    // The lines first: theirs is the longest read.
    m_antecipadas->envia(blocoC ? m_fontes.FonteC170(unidade) : m_fontes.FonteA170(unidade));
    m_antecipadas->envia(blocoC ? m_fontes.FonteC100(unidade) : m_fontes.FonteA100(unidade));
}

// ---- Block 0 ---------------------------------------------------------------------------

void GeradorSped::GeraAberturaBloco0(CursorSped& e) {
    // The dates come as day, month and year, an order that does not sort. Turned round they
    // compare correctly as text: "15062018" becomes "20180615".
    const QString ini = m_p.dataInicial.mid(4, 4) + m_p.dataInicial.mid(2, 2) + m_p.dataInicial.left(2);
    // The layout version follows the start of the period. The limits are tested from oldest to
    // newest, so the first match is the right one: "20180615" is not below "20180601" but is below
    // "20190101", which gives "004". From 2020 on the initial "006" stands.
    QString versao = QStringLiteral("006");
    if (ini < QLatin1String("20180601")) versao = QStringLiteral("003");
    else if (ini < QLatin1String("20190101")) versao = QStringLiteral("004");
    else if (ini < QLatin1String("20200101")) versao = QStringLiteral("005");

    LinhaSped l0000(QStringLiteral("0000"));
    // Two parameters have a value that leaves the field empty: 9 for indSitEsp and "09" for
    // indNatPJ. Fields are written strictly by position, so an empty one still has to be appended.
    l0000 << versao << (m_p.retificadora ? QStringLiteral("1") : QStringLiteral("0"))
          << (m_p.indSitEsp == 9 ? QString() : digito(m_p.indSitEsp)) << TextoAparado(m_p.recibo) << m_p.dataInicial
          << m_p.dataFinal << TextoCampo(e["NOME"]).trimmed() << TextoCampo(e["CGC"]) << TextoCampo(e["ESTADO"])
          << TextoCampo(e["COD_MUNIC_IBGE"]) << QString()
          << (m_p.indNatPJ == QLatin1String("09") ? QString() : m_p.indNatPJ) << digito(m_p.indAtiv);
    escreve(l0000);
    // Block 0 is never empty, so the indicator is fixed instead of going through abreBloco().
    escreve(LinhaSped(QStringLiteral("0001")) << QStringLiteral("0"));

    // The accountant's name and address come from the participant; CPF, CRC, telephone and
    // e-mail from the company's accounting parameters.
    LinhaSped l0100(QStringLiteral("0100"));
    CursorSped p(m_fontes.FonteParticipante(m_p.contador));
    if (p.valido()) {
        // The CNPJ field is filled only when the participant's document is longer than a CPF. A
        // shorter one is left out, because the CPF of the accountant comes from the company's
        // parameters.
        const QString doc = TextoCampo(p["CNPJCPF"]).trimmed();
        l0100 << TextoAparado(p["RAZAOSOCIAL"]) << TextoCampo(e["CPFContador"]) << TextoAparado(e["CRCContador"])
              << (doc.size() > 11 ? ZerosEsquerda(doc, 14) : QString()) << ZerosEsquerda(TextoCampo(p["CEP"]), 8)
              << TextoAparado(p["ENDERECO"]) << TextoAparado(p["NUMERO"]) << TextoAparado(p["COMPLEMENTO"])
              << TextoAparado(p["BAIRRO"]) << TextoAparado(e["TelContador"]) << QString()
              << TextoAparado(e["EmailContador"]) << municipio(p["UF"], p["MUNICIPIO"]);
    } else {
        l0100 << TextoAparado(e["NomeContador"]) << TextoCampo(e["CPFContador"]) << TextoAparado(e["CRCContador"]);
        // Stands for the CNPJ, postal code, address, number, complement and district that only the
        // participant has. Both branches must end with the same 13 fields: 3 here, 6 empty and the
        // 4 that follow.
        l0100.vazio(6);
        l0100 << TextoAparado(e["TelContador"]) << QString() << TextoAparado(e["EmailContador"])
              << QStringLiteral("0000000");
    }
    escreve(l0100);
}

namespace {
// One row of the establishment list, copied out of its cursor so that the cursor can close before
// the queries of each establishment start.
struct Estabelecimento {
    QString codigo;
    QVariant nome, cgc, estado, ies, cidade, inscMuni;
};

// Nature code of an account for 0500. The result-account mark wins over the group, so an account
// marked "S" is "04" even if its group is "Ativo". Group names are compared exactly, including
// capitals, and an unknown or empty group gives "09".
QString naturezaConta(CursorSped& c) {
    if (TextoCampo(c["CONTADERESULTADO"]) == QLatin1String("S")) return QStringLiteral("04");
    const QString g = TextoCampo(c["GRUPO"]).trimmed();
    if (g == QLatin1String("Ativo")) return QStringLiteral("01");
    if (g == QLatin1String("Passivo")) return QStringLiteral("02");
    if (g == QLatin1String("Patrimonio Liquido")) return QStringLiteral("03");
    if (g == QLatin1String("Despesa") || g == QLatin1String("Receita")) return QStringLiteral("04");
    return QStringLiteral("09");
}
}  // namespace

// Writes identification, parameters, the registers of each establishment and finally the accounts
// and cost centres, which are not tied to one establishment. The number of 0145 records written
// here steers later decisions, both below and in blocks P and 9.
void GeradorSped::bloco0() {
    iniciaBloco(QStringLiteral("0"),
                QStringLiteral("Gerando Bloco 0 - Identificação e referências, conforme parâmetros informados"));
    {
        CursorSped empresa(m_fontes.FonteDadosEmpresa());
        // Stops before the first record is written, since 0000 cannot be built without the
        // company. The message is meant for the user, and gera() passes this exception on
        // unchanged.
        if (!empresa.valido())
            throw ErroGeracaoSped(QStringLiteral(
                "Dados da empresa não encontrados: verifique os parâmetros contábeis da empresa e se o seu "
                "município está cadastrado. Arquivo não gerado."));
        GeraAberturaBloco0(empresa);
    }

    LinhaSped l0110(QStringLiteral("0110"));
    // A parameter outside its valid range is written as an empty field and does not stop the run:
    // codIncTrib 4, for instance, leaves the first field blank.
    l0110 << (m_p.codIncTrib >= 1 && m_p.codIncTrib <= 3 ? digito(m_p.codIncTrib) : QString())
          << (m_p.indAproCred == 1 || m_p.indAproCred == 2 ? digito(m_p.indAproCred) : QString())
          << (m_p.codTipoCont == 1 || m_p.codTipoCont == 2 ? digito(m_p.codTipoCont) : QString())
          << IndRegCum();
    escreve(l0110);
    // The gross revenues go out only with indAproCred 2. A text that does not parse falls back to
    // a default Valor, so the record keeps its five fields.
    if (m_p.indAproCred == 2) {
        auto receita = [](const QString& texto) { return TextoValor(Valor::parse(texto).value_or(Valor{})); };
        escreve(LinhaSped(QStringLiteral("0111")) << receita(m_p.rbTribMI) << receita(m_p.rbNaoTribMI)
                                                  << receita(m_p.rbTribExp) << receita(m_p.rbCumulativa)
                                                  << receita(m_p.rbTotal));
    }

    // Every establishment with movement; the list has no fixed limit.
    std::vector<Estabelecimento> unidades;
    {
        CursorSped u(consolidada() ? m_fontes.Fonte0140Consolidada() : m_fontes.Fonte0140());
        for (; u.valido(); u.proximo())
            unidades.push_back({u["CODIGO"].toString(), u["NOME"], u["CGC"], u["ESTADO"], u["IES"], u["CIDADE"],
                                u["INSCMUNI"]});
    }

    // The order inside an establishment is 0140, 0145, 0150, 0190, 0200, 0400 and 0450. All of
    // them belong to the 0140 written just before, so nothing of another establishment may come in
    // between.
    for (const Estabelecimento& est : unidades) {
        escreve(LinhaSped(QStringLiteral("0140"))
                << TextoAparado(est.codigo) << TextoAparado(est.nome) << TextoCampo(est.cgc) << TextoCampo(est.estado)
                << TextoAparado(est.ies) << municipio(est.estado, est.cidade) << TextoAparado(est.inscMuni)
                << QString());
        // These records count beyond this block: having at least one changes the accounts read for
        // 0500, allows block P and adds a line to block 9.
        if (m_layout.temRegistro0145)
            for (CursorSped r(m_fontes.Fonte0145(est.codigo)); r.valido(); r.proximo())
                escreve(LinhaSped(QStringLiteral("0145"))
                        << TextoCampo(r["CODTRIB"]) << TextoValor(r["VALORRECTOT"]) << TextoValor(r["VALORRECATV"])
                        << TextoValor(r["VALORRECATVOUT"]) << TextoAparado(r["OBSERVACAO"]));

        for (CursorSped p(consolidada() ? m_fontes.Fonte0150Consolidada(est.codigo) : m_fontes.Fonte0150(est.codigo));
             p.valido(); p.proximo()) {
            QString cnpj, cpf;
            documentoParticipante(p["CNPJCPF"], cnpj, cpf);
            // "ISENTO" is a word stored in place of a registration number, so the field goes out
            // empty. The comparison ignores surrounding spaces but not capitals.
            const QString ie = TextoAparado(p["INSCESTADUAL"]);
            escreve(LinhaSped(QStringLiteral("0150"))
                    << TextoAparado(p["CODPARTICIPANTE"]) << TextoAparado(p["RAZAOSOCIAL"]) << pais(p["PAIS"]) << cnpj
                    << cpf << (ie.trimmed() == QLatin1String("ISENTO") ? QString() : ie)
                    << municipio(p["UF"], p["MUNICIPIO"]) << TextoAparado(p["SUFRAMA"]) << TextoAparado(p["ENDERECO"])
                    << TextoAparado(p["NUMERO"]) << TextoAparado(p["COMPLEMENTO"]) << TextoAparado(p["BAIRRO"]));
        }

        // The items are read first: without the detailed lists, 0190 names the inventory
        // units of the items written, which the authority requires of every 0200.
        std::vector<LinhaSped> itens;
        QStringList unidadesItens;
        for (CursorSped i(consolidada() ? m_fontes.Fonte0200Consolidada(est.codigo) : m_fontes.Fonte0200(est.codigo));
             i.valido(); i.proximo()) {
            const QString tipo = TextoCampo(i["TIPOATVITEM"]);
            // For item types "07" and "08" the CODNCM and CODGENERO values go through TextoCampo,
            // for the others through TextoAparado.
            const bool semAparar = tipo == QLatin1String("07") || tipo == QLatin1String("08");
            const QString unidade = TextoAparado(i["UNIDMEDIDAINV"]);
            // Keeps each unit once, in order of first appearance, and skips blanks: items in UN,
            // KG and UN give the list UN, KG.
            if (!unidade.isEmpty() && !unidadesItens.contains(unidade)) unidadesItens << unidade;
            itens.push_back(LinhaSped(QStringLiteral("0200"))
                            << TextoAparado(i["CODIGOITEM"]) << TextoAparado(i["DESCRICAO"]) << TextoAparado(i["CODBARRAS"])
                            << QString() << unidade << tipo
                            << (semAparar ? TextoCampo(i["CODNCM"]) : TextoAparado(i["CODNCM"])) << TextoCampo(i["CODEXIPI"])
                            << (semAparar ? TextoCampo(i["CODGENERO"]) : TextoAparado(i["CODGENERO"]))
                            << TextoAparado(i["CODLST"]) << TextoValor(i["ALIQICMSINT"]));
        }
        if (detalhada()) {
            for (CursorSped u(m_fontes.Fonte0190(est.codigo)); u.valido(); u.proximo())
                escreve(LinhaSped(QStringLiteral("0190")) << TextoAparado(u["UNIDMEDIDA"]) << TextoAparado(u["DESCRICAO"]));
        } else if (!unidadesItens.isEmpty()) {
            for (CursorSped u(m_fontes.Fonte0190DosItens(unidadesItens)); u.valido(); u.proximo())
                escreve(LinhaSped(QStringLiteral("0190")) << TextoAparado(u["UNIDMEDIDA"]) << TextoAparado(u["DESCRICAO"]));
        }
        // Held back until now because the units in 0190 have to precede the items that refer to
        // them.
        for (const LinhaSped& l : itens) escreve(l);

        if (detalhada()) {
            for (CursorSped n(m_fontes.Fonte0400(est.codigo)); n.valido(); n.proximo())
                escreve(LinhaSped(QStringLiteral("0400")) << TextoAparado(n["CODIGONTOP"]) << TextoAparado(n["DESCRICAO"]));
            for (CursorSped c(m_fontes.Fonte0450(est.codigo)); c.valido(); c.proximo())
                escreve(LinhaSped(QStringLiteral("0450")) << TextoAparado(c["CODIGO"]) << TextoAparado(c["DESCRICAO"]));
        }
    }

    // Taken after the loop, when the 0145 records of all establishments have been written; inside
    // it the answer could still change.
    const bool com0145 = contagem(QStringLiteral("0145")) > 0;
    for (CursorSped c(consolidada() ? m_fontes.Fonte0500Consolidada(com0145) : m_fontes.Fonte0500(com0145)); c.valido();
         c.proximo()) {
        // The referential account of the account as stored; a link that cannot be read
        // leaves both fields empty, a lost connection stops the run.
        QString referencial, cnpj;
        // The try covers the lookup of one account and not the outer cursor, so a failed link
        // costs just its two fields while an error in reading the accounts themselves still ends
        // the run.
        try {
            CursorSped r(m_fontes.BuscaContaReferencial(c["CODIGOCONTA"].toString()));
            if (r.valido()) {
                referencial = TextoAparado(r["CODIGOCONTAREF"]);
                cnpj = TextoAparado(r["CNPJUNIDADE"]);
                // The link window stores a CNPJ left blank as zeros: no establishment.
                if (cnpj == kZeros14) cnpj.clear();
            }
        } catch (const DatabaseError& e) {
            if (e.kind() == DbErrorKind::Lost) throw;
        }
        // All accounts carry the end of the period as their date. The level is padded to five
        // digits, so 3 is written as "00003".
        escreve(LinhaSped(QStringLiteral("0500"))
                << m_p.dataFinal << naturezaConta(c) << TextoCampo(c["TIPOCONTA"])
                << ZerosEsquerda(TextoCampo(c["GRAU"]), 5) << TextoAparado(c["CODIGOCONTA"])
                << TextoAparado(c["DESCRICAO"]) << referencial << cnpj);
    }
    if (detalhada())
        for (CursorSped c(m_fontes.Fonte0600()); c.valido(); c.proximo())
            escreve(LinhaSped(QStringLiteral("0600")) << TextoData(c["DATAATUALIZACAO"]) << TextoAparado(c["CENTROCUSTO"])
                                                      << TextoAparado(c["DESCRICAO"]));
    fechaBloco(QStringLiteral("0"));
}

// ---- Block A ---------------------------------------------------------------------------

void GeradorSped::blocoA() {
    iniciaBloco(QStringLiteral("A"),
                QStringLiteral("Gerando Bloco A – DOCUMENTOS FISCAIS - SERVIÇOS (NÃO SUJEITOS AO ICMS)"));
    // Takes the list read ahead if there is one, and otherwise queries it when documents are
    // detailed. In any other mode the list is empty: the block is then opened as having no data,
    // the loop does not run, and only A001 and A990 are written.
    const ListaUnidades unidades =
        m_unidadesA ? *m_unidadesA : detalhada() ? unidadesDe(m_fontes.FonteA010()) : ListaUnidades();
    abreBloco(QStringLiteral("A"), !unidades.empty());
    for (std::size_t i = 0; i < unidades.size(); ++i) {
        const auto& [unidade, cnpj] = unidades[i];
        // Asks for the next establishment's reads before this one is written, so that the database
        // can work on them in the meantime.
        antecipaUnidade(false, i + 1);
        escreve(LinhaSped(QStringLiteral("A010")) << TextoCampo(cnpj));
        CursorSped n(m_fontes.FonteA100(unidade));
        // The positions of the key columns are found once per cursor, and the key of each document
        // is then taken from them. The detail readers below get the same key definition, which is
        // what ties their rows to the document; changing the key in one place alone would break
        // that link.
        const QVector<int> chave = n.posicoes(FontesSped::chaveA100());
        DetalhesSped a110(m_fontes.FonteA110(unidade), FontesSped::chaveA100());
        DetalhesSped a111(m_fontes.FonteA111(unidade), FontesSped::chaveA100());
        DetalhesSped a120(m_fontes.FonteA120(unidade), FontesSped::chaveA100());
        DetalhesSped a170(m_fontes.FonteA170(unidade), FontesSped::FonteA170Documento(), FontesSped::chaveA100());
        for (; n.valido(); n.proximo()) {
            const bool saida = TextoCampo(n["TIPONOTA"]) == QLatin1String("S");
            // Here only status "00" counts as normal, without asking the situation table as blocks
            // C and D do through documentoRegular().
            const bool normal = TextoCampo(n["STATUS"]) == QLatin1String("00");
            LinhaSped l(QStringLiteral("A100"));
            // Direction and issuer move together in this record: an outgoing document gives "1"
            // and "0", any other gives "0" and "1".
            l << (saida ? QStringLiteral("1") : QStringLiteral("0")) << (saida ? QStringLiteral("0") : QStringLiteral("1"))
              << TextoAparado(n["CODPARTICIPANTE"]) << TextoCampo(n["STATUS"]) << TextoAparado(n["SERIE"])
              << TextoAparado(n["SUBSERIE"]) << TextoAparado(n["NUMERO"]) << TextoAparado(n["CODNFSE"]);
            if (normal) {
                // A completion date of eight zeros means none was stored. The end of the period is
                // written in its place, so the zeros must be tested before the date is formatted.
                const QString conclusao = TextoCampo(n["DATACONCLUSAO"]);
                l << TextoData(n["DATAEMISSAO"])
                  << (conclusao == QLatin1String("00000000") ? m_p.dataFinal : TextoData(conclusao))
                  << TextoValor(n["VALORTOTALSERV"]) << TextoCampo(n["TIPOPAGAMENTO"]) << TextoValor(n["VALORTOTALDESC"])
                  << TextoValor(n["BASECALCPIS"]) << TextoValor(n["VALORTOTPIS"]) << TextoValor(n["BASECALCCOFINS"])
                  << TextoValor(n["VALORTOTCOFINS"]) << TextoValor(n["VALORRETPIS"]) << TextoValor(n["VALORRETCOFINS"])
                  << TextoValor(n["VALORISS"]);
            } else {
                // Matches the 12 fields of the other branch, so that A100 has 20 fields in both
                // cases. A field added there has to be added to this number.
                l.vazio(12);
            }
            escreve(l);
            const QStringList doc = n.textos(chave);
            // The readers are told about skipped documents too. Each one receives every document
            // key in cursor order, either to write its rows or to pass over them, so its position
            // keeps up with the documents.
            if (!normal) {
                a110.pulaDocumento(doc);
                a111.pulaDocumento(doc);
                a120.pulaDocumento(doc);
                a170.pulaDocumento(doc);
                continue;
            }
            a110.doDocumento(doc, [&](CursorSped& d) {
                escreve(LinhaSped(QStringLiteral("A110")) << TextoAparado(d["CODIGO"]) << TextoAparado(d["TXTCOMPLEMTO"]));
            });
            a111.doDocumento(doc, [&](CursorSped& d) {
                escreve(LinhaSped(QStringLiteral("A111")) << TextoAparado(d["NUMEROPROC"]) << TextoCampo(d["ORIGEM"]));
            });
            a120.doDocumento(doc, [&](CursorSped& d) {
                escreve(LinhaSped(QStringLiteral("A120"))
                        << TextoValor(d["VALORTOTALSERV"]) << TextoValor(d["BASECALCPIS"]) << TextoValor(d["VALORPIS"])
                        << TextoDataOuVazio(d["DATAPAGPIS"]) << TextoValor(d["BASECALCCOFINS"])
                        << TextoValor(d["VALORCOFINS"]) << TextoDataOuVazio(d["DATAPAGCOFINS"])
                        << TextoCampo(d["LOCALEXECUCAO"]));
            });
            a170.doDocumento(doc, [&](CursorSped& d) {
                escreve(LinhaSped(QStringLiteral("A170"))
                        << TextoCampo(d["LINHA"]) << TextoAparado(d["SERVICO"]) << TextoAparado(d["DESCRICAO"])
                        << TextoValor(d["VALORTOTALSERV"]) << TextoValor(d["VALORTOTALDESC"])
                        << TextoAparado(d["CODBCCRED"]) << TextoAparado(d["ORIGEM"]) << TextoCampo(d["STRIBPIS"])
                        << TextoValor(d["BASECALCPIS"]) << TextoValor(d["ALIQPIS"]) << TextoValor(d["VALORPIS"])
                        << TextoCampo(d["STRIBCOFINS"]) << TextoValor(d["BASECALCCOFINS"]) << TextoValor(d["ALIQCOFINS"])
                        << TextoValor(d["VALORCOFINS"]) << TextoAparado(d["CODIGOCONTA"])
                        << TextoAparado(d["CENTROCUSTO"]));
            });
        }
        // Called once the last document has gone through each reader, with the record name to
        // identify which one is concerned.
        a110.confereFim(QStringLiteral("A110"));
        a111.confereFim(QStringLiteral("A111"));
        a120.confereFim(QStringLiteral("A120"));
        a170.confereFim(QStringLiteral("A170"));
    }
    fechaBloco(QStringLiteral("A"));
}

// ---- Block C ---------------------------------------------------------------------------

void GeradorSped::blocoC() {
    iniciaBloco(QStringLiteral("C"), QStringLiteral("Gerando Bloco C Documentos Fiscais I - Mercadorias (ICMS/IPI)"));
    // The same choice as in block A: the list read ahead, a query of its own when detailed, or an
    // empty list that leaves the block without data.
    const ListaUnidades unidades =
        m_unidadesC ? *m_unidadesC : detalhada() ? unidadesDe(m_fontes.FonteC010()) : ListaUnidades();
    abreBloco(QStringLiteral("C"), !unidades.empty());
    for (std::size_t i = 0; i < unidades.size(); ++i) {
        const auto& [unidade, cnpj] = unidades[i];
        antecipaUnidade(true, i + 1);
        escreve(LinhaSped(QStringLiteral("C010")) << TextoCampo(cnpj) << QStringLiteral("2"));
        {
            // The inner scope ends the cursor of the goods documents and its four detail readers
            // before those of C500 are opened.
            CursorSped n(m_fontes.FonteC100(unidade));
            const QVector<int> chave = n.posicoes(FontesSped::chaveC100());
            DetalhesSped c110(m_fontes.FonteC110(unidade), FontesSped::chaveC100());
            DetalhesSped c111(m_fontes.FonteC111(unidade), FontesSped::chaveC100());
            DetalhesSped c120(m_fontes.FonteC120(unidade), FontesSped::chaveC100());
            DetalhesSped c170(m_fontes.FonteC170(unidade), FontesSped::FonteC170Documento(), FontesSped::chaveC100());
            for (; n.valido(); n.proximo()) {
                // A document that is not regular gives the short C100 and no child records.
                const bool normal = documentoRegular(n["STATUS"]);
                const bool saida = TextoCampo(n["TIPONOTA"]) == QLatin1String("S");
                // The condition covers both tests, as "or" binds tighter than the choice. An
                // outgoing document or an incoming one marked "P" gives "0"; only an incoming one
                // without that mark gives "1".
                const QString indEmit = saida || TextoCampo(n["PROPRIATERCEIRO"]) == QLatin1String("P")
                                            ? QStringLiteral("0")
                                            : QStringLiteral("1");
                LinhaSped l(QStringLiteral("C100"));
                // The first eight fields are present in both forms, but the participant is blanked
                // when the document is not regular, unlike in A100.
                l << (saida ? QStringLiteral("1") : QStringLiteral("0")) << indEmit
                  << (normal ? TextoAparado(n["CODPARTICIPANTE"]) : QString()) << TextoCampo(n["MODELONOTA"])
                  << TextoCampo(n["STATUS"]) << TextoAparado(n["SERIE"]) << TextoAparado(n["NUMERO"])
                  << TextoAparado(n["CODNFSE"]);
                if (normal) {
                    // Eight zeros mean no date of entry or exit, and the end of the period takes
                    // its place, as in A100.
                    const QString entSai = TextoCampo(n["DATAENTSAI"]);
                    l << TextoData(n["DATAEMISSAO"])
                      << (entSai == QLatin1String("00000000") ? m_p.dataFinal : TextoData(entSai))
                      << TextoValor(n["VALORTOTAL"]) << TextoCampo(n["TIPOPAGAMENTO"]) << TextoValor(n["VALORTOTALDESC"])
                      << TextoValor(n["VALORABATNTRIB"]) << TextoValor(n["VALORTOTALMERC"]) << TextoCampo(n["TIPOFRETE"])
                      << TextoValor(n["VALORTOTALFRETE"]) << TextoValor(n["VALORTOTALSEG"])
                      << TextoValor(n["VALORTOTALDESP"]) << TextoValor(n["BASECALCICMS"]) << TextoValor(n["VALORTOTICMS"])
                      << TextoValor(n["BASECALCICMSST"]) << TextoValor(n["VALORTOTICMSST"]) << TextoValor(n["VALORTOTIPI"])
                      << TextoValor(n["VALORTOTPIS"]) << TextoValor(n["VALORTOTCOFINS"]) << TextoValor(n["VALORTOTPISST"])
                      << TextoValor(n["VALORTOTCOFINSST"]);
                } else {
                    // Stands for the 20 fields of the other branch, so that C100 has 28 in both
                    // forms; the two must be changed together.
                    l.vazio(20);
                }
                escreve(l);
                const QStringList doc = n.textos(chave);
                // The skipped document must still pass through all four readers, or their rows for
                // it would be met while the next document is being written.
                if (!normal) {
                    c110.pulaDocumento(doc);
                    c111.pulaDocumento(doc);
                    c120.pulaDocumento(doc);
                    c170.pulaDocumento(doc);
                    continue;
                }
                c110.doDocumento(doc, [&](CursorSped& d) {
                    escreve(LinhaSped(QStringLiteral("C110")) << TextoAparado(d["CODIGO"]) << TextoAparado(d["TXTCOMPLEMTO"]));
                });
                c111.doDocumento(doc, [&](CursorSped& d) {
                    escreve(LinhaSped(QStringLiteral("C111")) << TextoAparado(d["NUMEROPROC"]) << TextoCampo(d["ORIGEM"]));
                });
                c120.doDocumento(doc, [&](CursorSped& d) {
                    escreve(LinhaSped(QStringLiteral("C120"))
                            << TextoCampo(d["TIPOIMP"]) << TextoAparado(d["NUMEROIMP"]) << TextoValor(d["VALORPIS"])
                            << TextoValor(d["VALORCOFINS"]) << TextoAparado(d["NUMATODB"]));
                });
                c170.doDocumento(doc, [&](CursorSped& d) {
                    // Physical movement is reversed in the file: "S" is written as "0" and
                    // anything else as "1". The quantity bases and rates of PIS and COFINS go
                    // through ZeroComoVazio, so a line taxed by value does not show zeros in the
                    // fields meant for taxation by quantity.
                    escreve(LinhaSped(QStringLiteral("C170"))
                            << TextoCampo(d["LINHA"]) << TextoAparado(d["MERCADORIA"]) << TextoAparado(d["DESCRICAO"])
                            << TextoValor(d["QUANTIDADE"]) << TextoAparado(d["UNIDMEDIDA"])
                            << TextoValor(d["VALORTOTALMERC"]) << TextoValor(d["VALORTOTALDESC"])
                            << (TextoCampo(d["MOVFISICOMERC"]) == QLatin1String("S") ? QStringLiteral("0")
                                                                                     : QStringLiteral("1"))
                            << TextoCampo(d["STRIBICMS"]) << TextoCampo(d["CFOP"]) << TextoAparado(d["NATUREZAOPER"])
                            << TextoValor(d["BASECALCICMS"]) << TextoValor(d["ALIQICMS"]) << TextoValor(d["VALORICMS"])
                            << TextoValor(d["BASECALCICMSST"]) << TextoValor(d["ALIQICMSST"])
                            << TextoValor(d["VALORICMSST"]) << TextoCampo(d["PERIODOAPUR"]) << TextoCampo(d["STRIBIPI"])
                            << QString() << TextoValor(d["BASECALCIPI"]) << TextoValor(d["ALIQIPI"])
                            << TextoValor(d["VALORIPI"]) << TextoCampo(d["STRIBPIS"]) << TextoValor(d["BASECALCPIS"])
                            << TextoValor(d["ALIQPIS"]) << ZeroComoVazio(d["QTDBASECALCPIS"])
                            << ZeroComoVazio(d["QTDALIQPIS"]) << TextoValor(d["VALORPIS"]) << TextoCampo(d["STRIBCOFINS"])
                            << TextoValor(d["BASECALCCOFINS"]) << TextoValor(d["ALIQCOFINS"])
                            << ZeroComoVazio(d["QTDBASECALCCOFINS"]) << ZeroComoVazio(d["QTDALIQCOFINS"])
                            << TextoValor(d["VALORCOFINS"]) << TextoAparado(d["CODIGOCONTA"]));
                });
            }
            c110.confereFim(QStringLiteral("C110"));
            c111.confereFim(QStringLiteral("C111"));
            c120.confereFim(QStringLiteral("C120"));
            c170.confereFim(QStringLiteral("C170"));
        }

        // Energy, water and gas documents of the same establishment, written in full
        // whatever their situation.
        CursorSped e(m_fontes.FonteC500(unidade));
        const QVector<int> chave = e.posicoes(FontesSped::chaveC500());
        DetalhesSped c501(m_fontes.FonteC501(unidade), FontesSped::chaveC500());
        DetalhesSped c505(m_fontes.FonteC505(unidade), FontesSped::chaveC500());
        DetalhesSped c509(m_fontes.FonteC509(unidade), FontesSped::chaveC500());
        // No situation is tested here, so every document goes through doDocumento() on the three
        // readers and none is skipped.
        for (; e.valido(); e.proximo()) {
            escreve(LinhaSped(QStringLiteral("C500"))
                    << TextoAparado(e["CODPARTICIPANTE"]) << TextoCampo(e["MODELONOTA"]) << TextoCampo(e["STATUS"])
                    << TextoAparado(e["SERIE"]) << TextoAparado(e["SUBSERIE"]) << TextoAparado(e["NUMERO"])
                    << TextoData(e["DATAEMISSAO"]) << TextoData(e["DATAENTRADA"]) << TextoValor(e["VALORTOTAL"])
                    << TextoValor(e["VALORTOTICMS"]) << TextoAparado(e["CODIGOTXTCMPL"]) << TextoValor(e["VALORTOTPIS"])
                    << TextoValor(e["VALORTOTCOFINS"]) << TextoAparado(e["CHAVENFE"]));
            const QStringList doc = e.textos(chave);
            c501.doDocumento(doc, [&](CursorSped& d) {
                escreve(LinhaSped(QStringLiteral("C501"))
                        << TextoCampo(d["STRIBPIS"]) << TextoValor(d["VALORTOTALMERC"]) << TextoAparado(d["BCCRED"])
                        << TextoValor(d["BASECALCPIS"]) << TextoValor(d["ALIQPIS"]) << TextoValor(d["VALORPIS"])
                        << TextoAparado(d["CODIGOCONTA"]));
            });
            c505.doDocumento(doc, [&](CursorSped& d) {
                escreve(LinhaSped(QStringLiteral("C505"))
                        << TextoCampo(d["STRIBCOFINS"]) << TextoValor(d["VALORTOTALMERC"]) << TextoAparado(d["BCCRED"])
                        << TextoValor(d["BASECALCCOFINS"]) << TextoValor(d["ALIQCOFINS"]) << TextoValor(d["VALORCOFINS"])
                        << TextoAparado(d["CODIGOCONTA"]));
            });
            c509.doDocumento(doc, [&](CursorSped& d) {
                escreve(LinhaSped(QStringLiteral("C509")) << TextoAparado(d["NUMEROPROC"]) << TextoCampo(d["ORIGEM"]));
            });
        }
        c501.confereFim(QStringLiteral("C501"));
        c505.confereFim(QStringLiteral("C505"));
        c509.confereFim(QStringLiteral("C509"));
    }
    fechaBloco(QStringLiteral("C"));
}

// ---- Block D ---------------------------------------------------------------------------

void GeradorSped::blocoD() {
    iniciaBloco(QStringLiteral("D"), QStringLiteral("Gerando Bloco D Documentos Fiscais II - Serviços (ICMS)"));
    const ListaUnidades unidades = detalhada() ? unidadesDe(m_fontes.FonteD010()) : ListaUnidades();
    abreBloco(QStringLiteral("D"), !unidades.empty());
    for (const auto& [unidade, cnpj] : unidades) {
        escreve(LinhaSped(QStringLiteral("D010")) << TextoCampo(cnpj));
        // The transport documents' reads end before the communication documents' begin, so
        // these take the readers those gave back instead of opening connections of their own.
        GeraD100(unidade);
        if (m_layout.temComunicacao) GeraD500(unidade);
    }
    fechaBloco(QStringLiteral("D"));
}

// Writes each D100 with its D101, D105 and D111 records. Cursor and readers are local, so they are
// closed when the function returns, which blocoD() relies on before it calls GeraD500().
void GeradorSped::GeraD100(const QString& unidade) {
    CursorSped n(m_fontes.FonteD100(unidade));
    const QVector<int> chave = n.posicoes(FontesSped::chaveD100());
    DetalhesSped d101(m_fontes.FonteD101(unidade), FontesSped::chaveD100());
    DetalhesSped d105(m_fontes.FonteD105(unidade), FontesSped::chaveD100());
    DetalhesSped d111(m_fontes.FonteD111(unidade), FontesSped::chaveD100());
    for (; n.valido(); n.proximo()) {
        // A document that is not regular keeps its identification and no child records.
        const bool normal = documentoRegular(n["STATUS"]);
        LinhaSped l(QStringLiteral("D100"));
        // The first indicator is fixed; only the second depends on the document, "0" for type "S"
        // and "1" for any other.
        l << QStringLiteral("0")
          << (TextoCampo(n["TIPONOTA"]) == QLatin1String("S") ? QStringLiteral("0") : QStringLiteral("1"))
          << (normal ? TextoAparado(n["CODPARTICIPANTE"]) : QString()) << TextoCampo(n["MODELONOTA"])
          << TextoCampo(n["STATUS"]) << TextoAparado(n["SERIE"]) << TextoAparado(n["SUBSERIE"])
          << TextoAparado(n["NUMERO"]) << TextoAparado(n["CODCTE"]);
        if (normal) {
            // As in A100 and C100, eight zeros are replaced by the end of the period.
            const QString entrada = TextoCampo(n["DATAENTRADA"]);
            l << TextoData(n["DATAEMISSAO"]) << (entrada == QLatin1String("00000000") ? m_p.dataFinal : TextoData(entrada))
              << TextoCampo(n["TIPOCTE"]) << TextoAparado(n["CODCTEREF"]) << TextoValor(n["VALORTOTAL"])
              << TextoValor(n["VALORTOTALDESC"]) << TextoCampo(n["TIPOFRETE"]) << TextoValor(n["VALORTOTALFRETE"])
              << TextoValor(n["BASECALCICMS"]) << TextoValor(n["VALORTOTICMS"]) << TextoValor(n["VALORTOTNTICMS"])
              << TextoAparado(n["CODIGOTXTCMPL"]) << TextoAparado(n["CODIGOCONTA"]);
        } else {
            // Matches the 13 fields of the other branch, which keeps D100 at 22 fields in both
            // forms.
            l.vazio(13);
        }
        escreve(l);
        const QStringList doc = n.textos(chave);
        // As in the other blocks, the readers pass over the rows of a document that gets no child
        // records.
        if (!normal) {
            d101.pulaDocumento(doc);
            d105.pulaDocumento(doc);
            d111.pulaDocumento(doc);
            continue;
        }
        d101.doDocumento(doc, [&](CursorSped& d) {
            escreve(LinhaSped(QStringLiteral("D101"))
                    << TextoAparado(d["INDNATFRETE"]) << TextoValor(d["VALORTOTALMERC"]) << TextoCampo(d["STRIBPIS"])
                    << TextoAparado(d["BCCRED"]) << TextoValor(d["BASECALCPIS"]) << TextoValor(d["ALIQPIS"])
                    << TextoValor(d["VALORPIS"]) << TextoAparado(d["CODIGOCONTA"]));
        });
        d105.doDocumento(doc, [&](CursorSped& d) {
            escreve(LinhaSped(QStringLiteral("D105"))
                    << TextoAparado(d["INDNATFRETE"]) << TextoValor(d["VALORTOTALMERC"]) << TextoCampo(d["STRIBCOFINS"])
                    << TextoAparado(d["BCCRED"]) << TextoValor(d["BASECALCCOFINS"]) << TextoValor(d["ALIQCOFINS"])
                    << TextoValor(d["VALORCOFINS"]) << TextoAparado(d["CODIGOCONTA"]));
        });
        d111.doDocumento(doc, [&](CursorSped& d) {
            escreve(LinhaSped(QStringLiteral("D111")) << TextoAparado(d["NUMEROPROC"]) << TextoCampo(d["ORIGEM"]));
        });
    }
    d101.confereFim(QStringLiteral("D101"));
    d105.confereFim(QStringLiteral("D105"));
    d111.confereFim(QStringLiteral("D111"));
}

void GeradorSped::GeraD500(const QString& unidade) {
    // The unit's communication documents after its transport documents, written in full
    // whatever their situation, as the energy documents of block C.
    CursorSped n(m_fontes.FonteD500(unidade));
    const QVector<int> chave = n.posicoes(FontesSped::chaveD500());
    DetalhesSped d501(m_fontes.FonteD501(unidade), FontesSped::chaveD500());
    DetalhesSped d505(m_fontes.FonteD505(unidade), FontesSped::chaveD500());
    DetalhesSped d509(m_fontes.FonteD509(unidade), FontesSped::chaveD500());
    for (; n.valido(); n.proximo()) {
        // Both indicators are constants here, so the type of the document is not read as it is for
        // D100.
        escreve(LinhaSped(QStringLiteral("D500"))
                << QStringLiteral("0") << QStringLiteral("1") << TextoAparado(n["CODPARTICIPANTE"])
                << TextoCampo(n["MODELONOTA"]) << TextoCampo(n["STATUS"]) << TextoAparado(n["SERIE"])
                << TextoAparado(n["SUBSERIE"]) << TextoAparado(n["NUMERO"]) << TextoData(n["DATAEMISSAO"])
                << TextoData(n["DATAENTRADA"]) << TextoValor(n["VALORTOTAL"]) << TextoValor(n["VALORTOTALDESC"])
                << TextoValor(n["VALORTOTALSERV"]) << TextoValor(n["VALORTOTALSERVNT"])
                << TextoValor(n["VALORTOTALTERC"]) << TextoValor(n["VALORTOTALDESP"]) << TextoValor(n["BASECALCICMS"])
                << TextoValor(n["VALORTOTICMS"]) << TextoAparado(n["CODIGOTXTCMPL"]) << TextoValor(n["VALORTOTPIS"])
                << TextoValor(n["VALORTOTCOFINS"]) << TextoAparado(n["CHAVENFE"]));
        const QStringList doc = n.textos(chave);
        d501.doDocumento(doc, [&](CursorSped& d) {
            escreve(LinhaSped(QStringLiteral("D501"))
                    << TextoCampo(d["STRIBPIS"]) << TextoValor(d["VALORTOTALMERC"]) << TextoAparado(d["BCCRED"])
                    << TextoValor(d["BASECALCPIS"]) << TextoValor(d["ALIQPIS"]) << TextoValor(d["VALORPIS"])
                    << TextoAparado(d["CODIGOCONTA"]));
        });
        d505.doDocumento(doc, [&](CursorSped& d) {
            escreve(LinhaSped(QStringLiteral("D505"))
                    << TextoCampo(d["STRIBCOFINS"]) << TextoValor(d["VALORTOTALMERC"]) << TextoAparado(d["BCCRED"])
                    << TextoValor(d["BASECALCCOFINS"]) << TextoValor(d["ALIQCOFINS"]) << TextoValor(d["VALORCOFINS"])
                    << TextoAparado(d["CODIGOCONTA"]));
        });
        d509.doDocumento(doc, [&](CursorSped& d) {
            escreve(LinhaSped(QStringLiteral("D509")) << TextoAparado(d["NUMEROPROC"]) << TextoCampo(d["ORIGEM"]));
        });
    }
    d501.confereFim(QStringLiteral("D501"));
    d505.confereFim(QStringLiteral("D505"));
    d509.confereFim(QStringLiteral("D509"));
}

// ---- Block F ---------------------------------------------------------------------------

void GeradorSped::blocoF() {
    iniciaBloco(QStringLiteral("F"), QStringLiteral("Gerando Bloco F Demais Documentos e Operações"));
    const ListaUnidades unidades = unidadesDe(consolidada() ? m_fontes.FonteF010Consolidada() : m_fontes.FonteF010());
    abreBloco(QStringLiteral("F"), !unidades.empty());

    // Shared by F120 and F130, which differ by four fields. These are inserted in the middle of
    // the record, so the order of the statements is the order of the fields and must not be
    // rearranged.
    auto ativo = [&](CursorSped& a, bool aquisicao) {
        LinhaSped l(aquisicao ? QStringLiteral("F130") : QStringLiteral("F120"));
        l << TextoCampo(a["BCCRED"]) << TextoCampo(a["INDENTBEM"]) << TextoCampo(a["ORIGEM"]) << TextoCampo(a["INDUTIL"]);
        if (aquisicao) l << TextoMes(a["MESADQUISICAO"]);
        l << TextoValor(a["VALOROPER"]) << TextoValor(a["VALOROPERDED"]);
        if (aquisicao) l << TextoValor(a["BASECALCCREDAQ"]) << TextoCampo(a["INDPARCAAPROP"]);
        l << TextoCampo(a["STRIBPIS"]) << TextoValor(a["BASECALCPIS"]) << TextoValor(a["ALIQPIS"])
          << TextoValor(a["VALORPIS"]) << TextoCampo(a["STRIBCOFINS"]) << TextoValor(a["BASECALCCOFINS"])
          << TextoValor(a["ALIQCOFINS"]) << TextoValor(a["VALORCOFINS"]) << TextoAparado(a["CODIGOCONTA"])
          << TextoAparado(a["CENTROCUSTO"]) << TextoAparado(a["DESCBEM"]);
        escreve(l);
        // Identifies the asset row for its process records. The values are passed as a plain list
        // in the order the source expects them and exactly as read, not in their formatted form.
        const QVariantList chave{a["CODIGOEMP"],     a["CODIGOUNIDADE"], a["BCCRED"],      a["INDENTBEM"], a["INDUTIL"],
                                 a["ORIGEM"],        a["DATAOPER"],      a["INDPARCAAPROP"], a["PERIODICIDADE"],
                                 a["STRIBPIS"],      a["ALIQPIS"],       a["STRIBCOFINS"], a["ALIQCOFINS"]};
        for (CursorSped p(aquisicao ? m_fontes.FonteF139(chave) : m_fontes.FonteF129(chave)); p.valido(); p.proximo())
            escreve(LinhaSped(aquisicao ? QStringLiteral("F139") : QStringLiteral("F129"))
                    << TextoAparado(p["NUMEROPROC"]) << TextoCampo(p["ORIGEMP"]));
    };

    for (const auto& [unidade, cnpj] : unidades) {
        escreve(LinhaSped(QStringLiteral("F010")) << TextoCampo(cnpj));
        if (detalhada()) {
            for (CursorSped o(m_fontes.FonteF100(unidade)); o.valido(); o.proximo()) {
                escreve(LinhaSped(QStringLiteral("F100"))
                        << TextoCampo(o["INDOPER"]) << TextoAparado(o["CODPARTICIPANTE"]) << TextoAparado(o["MERCADORIA"])
                        << TextoData(o["DATAOPER"]) << TextoValor(o["VALOROPER"]) << TextoCampo(o["STRIBPIS"])
                        << TextoValor(o["BASECALCPIS"]) << TextoValor(o["ALIQPIS"]) << TextoValor(o["VALORPIS"])
                        << TextoCampo(o["STRIBCOFINS"]) << TextoValor(o["BASECALCCOFINS"]) << TextoValor(o["ALIQCOFINS"])
                        << TextoValor(o["VALORCOFINS"]) << TextoCampo(o["BCCRED"]) << TextoCampo(o["ORIGEM"])
                        << TextoAparado(o["CODIGOCONTA"]) << TextoAparado(o["CENTROCUSTO"]) << TextoAparado(o["DESCOPER"]));
                // Key of the operation for its F111 records, again taken raw and by position.
                const QVariantList chave{o["CODIGOEMP"],       o["CODIGOUNIDADE"], o["INDOPER"],
                                         o["CODPARTICIPANTE"], o["MERCADORIA"],    o["DATAOPER"]};
                for (CursorSped p(m_fontes.FonteF111(chave)); p.valido(); p.proximo())
                    escreve(LinhaSped(QStringLiteral("F111")) << TextoAparado(p["NUMEROPROC"]) << TextoCampo(p["ORIGEM"]));
            }
            for (CursorSped a(m_fontes.FonteF120(unidade)); a.valido(); a.proximo()) ativo(a, false);
            for (CursorSped a(m_fontes.FonteF130(unidade)); a.valido(); a.proximo()) ativo(a, true);
        }
        // Depends on the type of assessment and not on detalhada(), so this part stands outside
        // the detailed one. It is also why detalhada() is tested twice: F600 has to come after
        // F500 and F525.
        if (m_p.tipoApuracao == 1) {
            for (CursorSped g(m_fontes.FonteF500(unidade)); g.valido(); g.proximo()) {
                escreve(LinhaSped(QStringLiteral("F500"))
                        << TextoValor(g["ValorTotalRec"]) << TextoCampo(g["STribPIS"]) << TextoValor(g["ValorDescPIS"])
                        << TextoValor(g["ValorBasePIS"]) << TextoValor(g["AliqPIS"]) << TextoValor(g["ValorPIS"])
                        << TextoCampo(g["STribCOFINS"]) << TextoValor(g["ValorDescCOFINS"])
                        << TextoValor(g["ValorBaseCOFINS"]) << TextoValor(g["AliqCOFINS"]) << TextoValor(g["ValorCOFINS"])
                        << TextoCampo(g["ModeloNota"]) << TextoCampo(g["CFOP"]) << TextoAparado(g["CodigoConta"])
                        << TextoCampo(g["InfoCompl"]));
                // The group's rates are matched exactly as stored.
                const QVariantList grupo{g["STribPIS"],    g["STribCOFINS"], g["ModeloNota"], g["CFOP"],
                                         g["CodigoConta"], g["InfoCompl"],   g["AliqPIS"],    g["AliqCOFINS"]};
                for (CursorSped d(m_fontes.FonteF525(unidade, grupo)); d.valido(); d.proximo()) {
                    // CNPJ_CPF is the participant's document, not a reference to 0150.
                    QString cnpj, cpf;
                    // At most one of the two is filled, so the single field below takes the CNPJ
                    // if there is one and the CPF otherwise; with neither it stays empty.
                    documentoParticipante(d["CNPJCPF"], cnpj, cpf);
                    escreve(LinhaSped(QStringLiteral("F525"))
                            << TextoValor(d["ValorTotalRec"]) << TextoCampo(d["IndRec"])
                            << (cnpj.isEmpty() ? cpf : cnpj) << TextoAparado(d["Numero"])
                            << TextoAparado(d["CodigoItem"]) << TextoValor(d["ValorTotalRecD"])
                            << TextoCampo(d["STribPIS"]) << TextoCampo(d["STribCOFINS"]) << TextoCampo(d["InfoCompl"])
                            << TextoAparado(d["CodigoConta"]));
                }
            }
        }
        if (detalhada())
            for (CursorSped r(m_fontes.FonteF600(unidade)); r.valido(); r.proximo())
                escreve(LinhaSped(QStringLiteral("F600"))
                        << TextoCampo(r["IndNatRetencao"]) << TextoData(r["DataRetencao"]) << TextoValor(r["BaseCalcRet"])
                        << TextoValor(r["ValorRetencao"]) << TextoAparado(r["CodigoRetencao"])
                        << TextoCampo(r["IndNatReceita"]) << TextoCampo(r["CNPJParticipante"])
                        << TextoValor(r["ValorPISRet"]) << TextoValor(r["ValorCOFINSRet"]) << TextoCampo(r["IndCondDecl"]));
    }
    fechaBloco(QStringLiteral("F"));
}

// ---- Block M ---------------------------------------------------------------------------

void GeradorSped::blocoM() {
    iniciaBloco(QStringLiteral("M"),
                QStringLiteral("Gerando Bloco M Apuração da Contribuição e Crédito de PIS/PASEP e da COFINS"));
    // Opens each source just to see whether it has a row, because the opening record needs the
    // answer. The COFINS source is not tried if PIS already has one. With data for a single tax
    // both calls below still run, and the one without rows writes nothing.
    const bool dados = CursorSped(m_fontes.FonteApuracaoCredito(QStringLiteral("PIS"))).valido() ||
                       CursorSped(m_fontes.FonteApuracaoCredito(QStringLiteral("COFINS"))).valido();
    abreBloco(QStringLiteral("M"), dados);
    if (dados) {
        GeraBlocoM(QStringLiteral("PIS"));
        GeraBlocoM(QStringLiteral("COFINS"));
    }
    fechaBloco(QStringLiteral("M"));
}

// One routine for both taxes, whose records have the same shape. The argument chooses the record
// names, the column names and the rows: "PIS" gives M100, M105 and M110, and any other value gives
// M500, M505 and M510 with the COFINS columns.
void GeradorSped::GeraBlocoM(const QString& c) {
    const bool pis = c == QLatin1String("PIS");
    const QString rCredito = pis ? QStringLiteral("M100") : QStringLiteral("M500");
    const QString rBase = pis ? QStringLiteral("M105") : QStringLiteral("M505");
    const QString rAjuste = pis ? QStringLiteral("M110") : QStringLiteral("M510");
    for (CursorSped r(m_fontes.FonteApuracaoCredito(c)); r.valido(); r.proximo()) {
        // The COFINS columns of these sources end in COF, not COFINS as in the document blocks, so
        // the two sets of names cannot be exchanged.
        escreve(LinhaSped(rCredito) << TextoCampo(r["CODTRIB"]) << TextoCampo(r["ORIGEM"])
                                    << TextoValor(r[pis ? "BASECALCPIS" : "BASECALCCOF"])
                                    << TextoValor(r[pis ? "ALIQPIS" : "ALIQCOF"])
                                    << ZeroComoVazio(r[pis ? "QTDBASECALCPIS" : "QTDBASECALCCOF"])
                                    << ZeroComoVazio(r[pis ? "QTDALIQPIS" : "QTDALIQCOF"]) << TextoValor(r["VALORCREDITO"])
                                    << TextoValor(r["VALORAJUACRES"]) << TextoValor(r["VALORAJURED"])
                                    << TextoValor(r["VALORCREDDIF"]) << TextoValor(r["VALORCREDDISP"])
                                    << TextoCampo(r["INDDESCCRED"]) << TextoValor(r["VALORCREDDESC"])
                                    << TextoValor(r["SALDOCREDITO"]));
        // The bases, and after them the adjustments, are found by the reference and the code of
        // the credit just written, so they have to be read before the cursor moves on.
        for (CursorSped d(m_fontes.FonteM105(c, r["REFERENCIA"], r["CODTRIB"])); d.valido(); d.proximo())
            escreve(LinhaSped(rBase) << TextoCampo(d["BCCRED"]) << TextoCampo(d[pis ? "STPIS" : "STCOF"])
                                     << TextoValor(d[pis ? "BASECALCPIST" : "BASECALCCOFT"])
                                     << TextoValor(d[pis ? "BASECALCPISC" : "BASECALCCOFC"])
                                     << TextoValor(d[pis ? "BASECALCPISNC" : "BASECALCCOFNC"])
                                     << TextoValor(d[pis ? "BASECALCPIS" : "BASECALCCOF"])
                                     << ZeroComoVazio(d[pis ? "QTDBASECALCPIST" : "QTDBASECALCCOFT"])
                                     << ZeroComoVazio(d[pis ? "QTDBASECALCPIS" : "QTDBASECALCCOF"])
                                     << TextoAparado(d["DESCCRED"]));
        for (CursorSped a(m_fontes.FonteM110(c, r["REFERENCIA"], r["CODTRIB"])); a.valido(); a.proximo())
            escreve(LinhaSped(rAjuste) << TextoCampo(a["INDTIPOAJ"]) << TextoValor(a["VALORAJUSTE"])
                                       << TextoCampo(a["CODAJCRED"]) << TextoAparado(a["NUMERODOC"])
                                       << TextoAparado(a["DESCRICAOCRED"]) << TextoDataOuVazio(a["DATAREFCRED"]));
    }
}

// ---- Block P ---------------------------------------------------------------------------

void GeradorSped::blocoP() {
    iniciaBloco(QStringLiteral("P"), QStringLiteral("Gerando Bloco P Escrituração da Contribuição Previdenciária"));
    GeraBlocoP();
    fechaBloco(QStringLiteral("P"));
}

// Writes P100 with its details and processes, then P200 with its adjustments, for each
// establishment. iniciaBloco() must have run before, as the opening record is already written
// here.
void GeradorSped::GeraBlocoP() {
    const ListaUnidades unidades = unidadesDe(m_fontes.FonteP010());
    abreBloco(QStringLiteral("P"), !unidades.empty());
    for (const auto& [unidade, cnpj] : unidades) {
        escreve(LinhaSped(QStringLiteral("P010")) << TextoCampo(cnpj));
        for (CursorSped x(m_fontes.FonteP100(unidade)); x.valido(); x.proximo()) {
            escreve(LinhaSped(QStringLiteral("P100"))
                    << TextoData(x["DATAINICIAL"]) << TextoData(x["DATAFINAL"]) << TextoValor(x["VALORRECTOT"])
                    << TextoAparado(x["CODATIVIDADE"]) << TextoValor(x["VALORRECATV"]) << TextoValor(x["VALORRECEXC"])
                    << TextoValor(x["BASECALCREC"]) << TextoValor(x["ALIQUOTA"]) << TextoValor(x["VALORCONTPREV"])
                    << TextoAparado(x["CODIGOCONTA"]) << TextoAparado(x["OBSERVACAO"]));
            // The details carry the detail's rate exactly as stored.
            const QVariantList chave{x["CODIGOEMP"],    x["CODIGOUNIDADE"], x["DATAINICIAL"], x["DATAFINAL"],
                                     x["CODATIVIDADE"], x["ALIQUOTA"],      x["CODIGOCONTA"]};
            for (CursorSped d(m_fontes.FonteP110(chave)); d.valido(); d.proximo())
                escreve(LinhaSped(QStringLiteral("P110")) << TextoCampo(d["NUMCAMPO"]) << TextoCampo(d["CODDETALHE"])
                                                          << TextoValor(d["VALORRECDET"]) << TextoAparado(d["OBSERVACAO"]));
            for (CursorSped p(m_fontes.FonteP199(chave)); p.valido(); p.proximo())
                escreve(LinhaSped(QStringLiteral("P199")) << TextoAparado(p["NUMEROPROC"]) << TextoCampo(p["ORIGEMP"]));
        }
        for (CursorSped c(m_fontes.FonteP200(unidade)); c.valido(); c.proximo()) {
            escreve(LinhaSped(QStringLiteral("P200"))
                    << TextoMes(c["MESAPURACAO"]) << TextoValor(c["VALORAPUCPREV"]) << TextoValor(c["VALORAJUREDUC"])
                    << TextoValor(c["VALORAJUACRES"]) << TextoValor(c["VALORTOTCPREV"]) << TextoCampo(c["CODRECEITA"]));
            // The adjustments are tied to the company, the establishment and the month of
            // assessment as stored, not to the formatted month written in P200.
            for (CursorSped a(m_fontes.FonteP210({c["CODIGOEMP"], c["CODIGOUNIDADE"], c["MESAPURACAO"]})); a.valido();
                 a.proximo())
                escreve(LinhaSped(QStringLiteral("P210"))
                        << TextoCampo(a["INDAJUSTE"]) << TextoValor(a["VALORAJUSTE"]) << TextoCampo(a["CODAJUSTE"])
                        << TextoAparado(a["NUMERODOC"]) << TextoAparado(a["OBSERVACAO"])
                        << TextoDataOuVazio(a["DATAAJUSTE"]));
        }
    }
}

// ---- Block 1 and block 9 ---------------------------------------------------------------

void GeradorSped::bloco1() {
    iniciaBloco(QStringLiteral("1"),
                QStringLiteral("Gerando Bloco 1 Complemento da Escrituração - Controle de Saldos de Créditos e de "
                               "Retenções, Operações Extemporâneas e Outras Informações"));
    if (!consolidada()) {
        // A run that is not consolidated still needs the block, so it is opened as empty and
        // consists of 1001 and 1990 alone.
        abreBloco(QStringLiteral("1"), false);
    } else {
        // The cursor is opened before the opening record, since whether it stands on a row decides
        // the indicator; the loop then starts from that same row.
        CursorSped g(m_fontes.Fonte1900());
        abreBloco(QStringLiteral("1"), g.valido());
        for (; g.valido(); g.proximo())
            escreve(LinhaSped(QStringLiteral("1900"))
                    << TextoCampo(g["CNPJ"]) << TextoCampo(g["ModeloNota"]) << TextoCampo(g["Serie"])
                    << TextoCampo(g["SubSerie"]) << TextoCampo(g["Status"]) << TextoValor(g["ValorTotalRec"])
                    << TextoInteiro(g["QtdDocs"]) << TextoCampo(g["STribPIS"]) << TextoCampo(g["STribCOFINS"])
                    << TextoCampo(g["CFOP"]) << TextoCampo(g["InfoCompl"]) << TextoAparado(g["CodigoConta"]));
    }
    fechaBloco(QStringLiteral("1"));
}

// Writes the totals of the whole file, so it must come last. The counts change with each line
// written here, and the numbers added below allow for the lines that are still to come; inserting
// or moving a record means correcting them.
void GeradorSped::GeraBloco9() {
    iniciaBloco(QStringLiteral("9"), {});
    const bool com0145 = contagem(QStringLiteral("0145")) > 0;
    escreve(LinhaSped(QStringLiteral("9001")) << QStringLiteral("0"));
    const QString r9900 = QStringLiteral("9900");
    // One line per record type of the layout, in its order. A type that was not written is still
    // listed with a count of 0, except for the two conditional kinds, which are left out when
    // their condition does not hold.
    for (const Registro9900& r : m_layout.lista9900()) {
        if (r.condicao == Condicao9900::Com0145 && !com0145) continue;
        if (r.condicao == Condicao9900::Consolidada && !consolidada()) continue;
        escreve(LinhaSped(r9900) << r.registro << QString::number(contagem(r.registro)));
    }
    escreve(LinhaSped(r9900) << QStringLiteral("9001") << QStringLiteral("1"));
    // Counts itself and the two lines after it, which are not written yet. If the loop wrote 40
    // lines, the one for 9001 makes 41, and 41 + 3 gives the final 44.
    escreve(LinhaSped(r9900) << r9900 << QString::number(contagem(r9900) + 3));
    escreve(LinhaSped(r9900) << QStringLiteral("9990") << QStringLiteral("1"));
    escreve(LinhaSped(r9900) << QStringLiteral("9999") << QStringLiteral("1"));
    // Adds this record and 9999, which also belongs to block 9. With 44 lines of 9900 and one 9001
    // the counter stands at 45, and the record says 47.
    escreve(LinhaSped(QStringLiteral("9990")) << QString::number(m_arquivo->contadores().bloco(QStringLiteral("9")) + 2));
    // The total covers all blocks and already includes 9990; the 1 added is this last line. It is
    // the same number that gera() returns.
    escreve(LinhaSped(QStringLiteral("9999")) << QString::number(m_arquivo->contadores().total() + 1));
}

}  // namespace vexqz
