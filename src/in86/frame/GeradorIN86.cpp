/*
 * Writes record files from database rows and, for each such file, a listing with its first and
 * last thirty records, its layout, a follow-up report and a label. The generators put the failures
 * they expect into ResultadoGeracao instead of throwing them. The listing reads the data file back
 * from disk, so that file must be finished first. GeraArquivoComListagem keeps this order: it
 * generates under a name set aside, lists from that file, and then commits both names through one
 * OutputFileGroup.
 */
#include "in86/frame/GeradorIN86.h"

#include <cstring>

#include <QFile>
#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSysInfo>

#include "files/FileErrors.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "files/ArquivoSaida.h"
#include "files/OutputFileGroup.h"
#include "common/ErrorReport.h"
#include "platform/Database.h"

namespace vexqz::in86 {

using namespace Qt::StringLiterals;

namespace {

// A run of the writer: corpo writes and counts; what fails (a record that cannot be built,
// the file, the database) becomes the result's text, with no record counted and no file
// left under the chosen name.
ResultadoGeracao executaGeracao(const std::function<void(ResultadoGeracao&)>& corpo) {
    ResultadoGeracao r;
    try {
        corpo(r);
    } catch (const ErroRegistroIN86& e) {
        r.erro = e.texto();
    } catch (const ErroArquivo& e) {
        r.erro = e.texto();
    } catch (const DatabaseError& e) {
        r.erro = runFailureWords(e);
        // Only a database failure sets these two flags; an error in a record or in the file leaves
        // them as they were.
        r.perdida = e.kind() == DbErrorKind::Lost;
        r.emUso = heldForNow(e);
    }
    // A failure on the 501st row arrives here with 500 counted, and those are not in any finished
    // file.
    if (!r.ok()) r.registros = 0;
    return r;
}

}  // namespace

ResultadoGeracao GeraArquivoIN86(const QString& caminho, const MontadorRegistro& montador, const QString& sql,
                                 const QVariantList& params) {
    return executaGeracao([&](ResultadoGeracao& r) {
        StreamedRead q(gBancoDados(), sql, params);
        // The first row is fetched before the file is opened. With no rows the result is zero
        // records and no error, and nothing is created at caminho.
        if (!q.next()) return;
        ArquivoSaida arquivo(caminho, Codificacao::Latin1);
        arquivo.abre();
        // One row reused for every row: building it anew per row costs more than the
        // record's formatting.
        RowValues linha(q.record());
        const int colunas = linha.count();
        // The first row is already in hand, so the loop tests at its end; testing at the top would
        // skip that row.
        do {
            for (int i = 0; i < colunas; ++i) linha.setValue(i, q.value(i));
            arquivo.escreveLinha(montador.monta(linha));
            ++r.registros;
        } while (q.next());
        // Reached only when every row was written. An exception leaves earlier and the file is
        // dropped unconfirmed.
        arquivo.confirma();
    });
}

// Takes the rows as a complete list instead of streaming them. The function that supplies them is
// called inside executaGeracao, so its database errors become result text as well.
ResultadoGeracao GeraArquivoIN86(const QString& caminho, const MontadorRegistro& montador,
                                 const std::function<QList<QSqlRecord>()>& linhas) {
    return executaGeracao([&](ResultadoGeracao& r) {
        const QList<QSqlRecord> registros = linhas();
        if (registros.isEmpty()) return;
        ArquivoSaida arquivo(caminho, Codificacao::Latin1);
        arquivo.abre();
        for (const QSqlRecord& linha : registros) {
            arquivo.escreveLinha(montador.monta(linha));
            ++r.registros;
        }
        arquivo.confirma();
    });
}

QString NomeArquivoListagem(const QString& arquivo) {
    const QString nome = arquivo.trimmed();
    const qsizetype barra = std::max(nome.lastIndexOf(u'/'), nome.lastIndexOf(u'\\'));
    const qsizetype ponto = nome.lastIndexOf(u'.');
    // A dot counts as an extension only after the last separator: "out/notas.txt" gives
    // "out/notas.lst", while "out.v1/notas" gives "out.v1/notas.lst".
    if (ponto > barra) return nome.left(ponto) + u".lst"_s;
    return nome + u".lst"_s;
}

// Expects DDMMYYYY: "01012024" and "31012024" give "01/01/2024 até 31/01/2024". A blank date
// leaves its side empty and the "até" stays.
QString PeriodoListagem(const QString& inicial, const QString& final) {
    auto data = [](const QString& d) {
        const QString t = d.trimmed();
        if (t.isEmpty()) return QString();
        return t.left(2) + u'/' + t.mid(2, 2) + u'/' + t.mid(4);
    };
    return data(inicial) + u" até "_s + data(final);
}

QString SistemaOperacional() {
    QString s = QSysInfo::kernelType().toUpper();
    return s.isEmpty() ? QSysInfo::productType().toUpper() : s;
}

namespace {

// Every tenth column carries its ten, so "1" stands in column 10 and "12" ends in column 120. The
// 12 characters after that head the record number.
const QString kRegua1 = u"    .    1    .    2    .    3    .    4    .    5    .    6    .    7    .    8    .    9    .   10    .   11    .   12      NR. DO"_s;

QString reguaUnidades() { return QString(u"1234567890"_s).repeated(12) + u"    REGISTRO"_s; }

// Reads the IN86 file one record at a time (its lines end in CR LF).
class LeitorRegistros {
public:
    // Throws when the file does not open, so a reader that exists has an open file.
    explicit LeitorRegistros(const QString& caminho) : m_arquivo(caminho) {
        if (!m_arquivo.open(QIODevice::ReadOnly))
            throw ErroArquivo(u"Não foi possível abrir o arquivo "_s + caminho + u": "_s + fileErrorText(m_arquivo));
    }
    bool proximo(QString& registro) {
        if (m_arquivo.atEnd()) return false;
        QByteArray linha = m_arquivo.readLine();
        // The line feed goes first, because only then is the carriage return the last byte. The
        // file is opened in binary mode, so neither is removed on reading.
        if (linha.endsWith('\n')) linha.chop(1);
        if (linha.endsWith('\r')) linha.chop(1);
        // Latin-1 maps one byte to one character, which keeps the characters in step with the
        // columns of the ruler.
        registro = QString::fromLatin1(linha);
        return true;
    }
    // Passes over n records (every one left when n < 0) without reading them one by one,
    // and answers how many there were; a last line without its end is a record too.
    qint64 pula(qint64 n) {
        qint64 pulados = 0;
        // Carries over from one block to the next, so a record cut by the end of a block is
        // counted once, when its line end turns up.
        bool pendente = false;  // bytes read after the last line end
        m_buffer.resize(1 << 16);
        while (n < 0 || pulados < n) {
            const qint64 inicio = m_arquivo.pos();
            const qint64 lidos = m_arquivo.read(m_buffer.data(), m_buffer.size());
            if (lidos <= 0) break;
            const char* p = m_buffer.constData();
            const char* const fim = p + lidos;
            while (p < fim && (n < 0 || pulados < n)) {
                const auto* fimLinha = static_cast<const char*>(std::memchr(p, '\n', size_t(fim - p)));
                if (!fimLinha) {
                    pendente = true;
                    p = fim;
                    break;
                }
                ++pulados;
                pendente = false;
                p = fimLinha + 1;
            }
            // The next record starts inside this block: reading goes on from there.
            if (p < fim) {
                // The block was read past the records wanted. If it began at byte 65536 and p
                // stands 100 bytes into it, reading resumes at 65636.
                m_arquivo.seek(inicio + (p - m_buffer.constData()));
                return pulados;
            }
        }
        // For "A\r\nB" the loop counts one and leaves B pending, which makes two. A file that ends
        // in a line end leaves nothing pending, so no empty record is added.
        if (pendente && (n < 0 || pulados < n)) ++pulados;
        return pulados;
    }

private:
    QFile m_arquivo;
    QByteArray m_buffer;
};

// Prints a record in lines of 120 columns with its number beside the last one. A record of 250
// characters takes three lines, and the first two have blanks where the number would be.
void escreveRegistro(ArquivoSaida& out, const QString& registro, qint64 numero) {
    const QString numeroTexto = QString::number(numero).rightJustified(12);
    // This branch also serves an empty record, which still gets a numbered line; the loop below
    // would write none for it.
    if (registro.size() <= 120) {
        out.escreveLinha(registro.leftJustified(120) + numeroTexto);
        return;
    }
    for (qsizetype i = 0; i < registro.size(); i += 120) {
        const QString pedaco = registro.mid(i, 120);
        // The comparison includes equality, so a record of exactly 240 characters ends on its
        // second line, number included.
        const bool ultimo = i + 120 >= registro.size();
        out.escreveLinha(pedaco.leftJustified(120) + (ultimo ? numeroTexto : QString(12, u' ')));
    }
}

void cabecalhoBloco(ArquivoSaida& out, const QString& titulo, const QString& bloco) {
    out.escreveLinha(u"ARQUIVO : "_s + titulo);
    out.escreveLinha(QString(31, u' ') + bloco);
    out.escreveLinha(u" "_s);
    out.escreveLinha(kRegua1);
    out.escreveLinha(reguaUnidades());
    out.escreveLinha(QString(120, u'-') + u"    "_s + QString(8, u'-'));
}

// The form feed character, written as a line of its own between the sections.
const QString kQuebraPagina = QString(QChar(12));

// The listing of l.arquivo written at destino.
bool escreveListagem(const Listagem& l, const QString& destino) {
    const QString empresa = gSessao().gCodigoEmp;
    const auto emp = gBancoDados().first(u"SELECT * FROM EMPRESA WHERE CODIGO = ? ORDER BY CODIGO"_s, {empresa});
    // Without the company's row the answer is false before the output is opened, and no message is
    // given here.
    if (!emp) return false;
    const QString cgc = emp->value(u"CGC"_s).toString();
    const QString nome = emp->value(u"Nome"_s).toString();
    const QString cidade = emp->value(u"cidade"_s).toString();
    QString cgcUnidade;
    // The unit code is cut or padded to eight characters for the comparison. A unit not found
    // leaves its CNPJ blank and the listing goes on.
    if (const auto uni = gBancoDados().first(u"SELECT * FROM UNIDADE WHERE CODIGOEMP = ? AND CODIGO = ? ORDER BY CODIGO"_s,
                                             {empresa, l.unidade.leftJustified(8, u' ', true)}))
        cgcUnidade = uni->value(u"CGC"_s).toString();
    const QString titulo = TituloArquivoIN86(l.tabela, l.tipo);

    ArquivoSaida out(destino, Codificacao::Latin1);
    out.abre();

    // The first pass also counts the records, so the last block shows the file's last 30
    // even when the count given disagrees with the file.
    qint64 total = 0;
    cabecalhoBloco(out, titulo, u"- (30 PRIMEIROS REGISTROS)"_s);
    {
        LeitorRegistros in(l.arquivo);
        QString registro;
        while (total < 30 && in.proximo(registro)) escreveRegistro(out, registro, ++total);
        // Counts the rest without printing it: in a file of 100 records, 30 were printed and 70
        // are added here.
        total += in.pula(-1);
    }
    out.escreveLinha(kQuebraPagina);

    cabecalhoBloco(out, titulo, u"- (30 ULTIMOS REGISTROS)"_s);
    {
        LeitorRegistros in(l.arquivo);
        QString registro;
        // With 100 records, 70 are skipped and 71 to 100 printed. With 20, nothing is skipped and
        // this block repeats all of them.
        const qint64 pular = total > 30 ? total - 30 : 0;
        // The numbering starts from the records actually skipped, so each number printed is the
        // record's position in the file.
        qint64 n = in.pula(pular);
        while (in.proximo(registro)) escreveRegistro(out, registro, ++n);
    }
    out.escreveLinha(kQuebraPagina);

    const QString tracos(80, u'-');
    out.escreveLinha(u"LAYOUT DO ARQUIVO "_s + titulo);
    out.escreveLinha(tracos);
    out.escreveLinha(u"| SEQ  | DESCRIÇÃO DO CAMPO               | INI | FIM | TAMANHO | TIPO         |"_s);
    out.escreveLinha(tracos);
    // When no layout is found for the table and variant, the section keeps its headings and has no
    // rows.
    if (const LayoutIN86* layout = LayoutListagem(l.tabela, l.variante))
        for (const CampoLayout& c : layout->campos) out.escreveLinha(LinhaLayout(c));
    out.escreveLinha(tracos);
    out.escreveLinha(kQuebraPagina);

    const QString branca = u"    "_s;
    QStringList d;
    d << QString(28, u' ') + u"RELATÓRIO DE ACOMPANHAMENTO"_s << branca << u"CNPJ   : "_s + cgc;
    if (!l.unidade.trimmed().isEmpty()) d << u"Unidade: "_s + cgcUnidade;
    d << branca << u"Nome Empresarial: "_s + nome << branca
      << u"Nome do Arquivo: "_s + titulo + u"      Data da Geração: "_s + l.periodo << branca
      << u"MEIO FÍSICO DE ENTREGA:"_s << branca << u"( ) CD"_s << branca << u"( ) Disquete"_s << branca
      << u"( ) Conexão em Rede Local (LAN)"_s << branca << u"( ) Transmissão Direta"_s << branca
      << u"( )                      (outro meio físico aceito pela autoridade requisitante)"_s << branca
      << u"DUMP DOS 30 PRIMEIROS REGISTROS.: _______ (quantidade de páginas)"_s << branca
      << u"DUMP DOS 30 ÚLTIMOS REGISTROS...: _______ (quantidade de páginas)"_s << branca
      << u"DESCRIÇÃO DETALHADA DO ARQUIVO..: _______ (quantidade de páginas)"_s << branca
      << u"QUANTIDADE DE VOLUMES...........:"_s << branca;
    // "#,##0" with the separators the program always uses (pt-BR), whatever the machine's.
    const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
    // This is the count the caller gave, not the one made in the first pass. 12345 prints as
    // "12.345" in a field of 12.
    d << u"QUANTIDADE DE REGISTROS.........:"_s + ptBR.toString(l.registros).rightJustified(12) << branca
      << u"TAMANHO DO ARQUIVO (EM BYTES)...:"_s << u"   "_s << u"OUTROS PARÂMETROS...............:"_s << branca
      << branca << u"Local, data: "_s + cidade.trimmed() + u", "_s + DataServidor().date().toString(u"dd/MM/yyyy"_s)
      << branca << u"Contribuinte/Responsável ou Preposto:"_s << branca;
    const QString linhaNome = u"NOME..:                                                                    ASSINATURA:"_s;
    const QString linhaCpf = u"CPF...:                                  FONE:               FAX:"_s;
    d << linhaNome << branca << linhaCpf << branca << u"E -MAIL:"_s << branca << branca
      << u"Responsável Técnico pela geração do arquivo:"_s << branca << linhaNome << branca << linhaCpf << branca
      << u"E -MAIL:"_s << branca;
    for (const QString& linha : d) out.escreveLinha(linha);
    out.escreveLinha(kQuebraPagina);

    const QString borda = u'+' + tracos + u'+';
    out.escreveLinha(borda);
    out.escreveLinha(u"| CGC..................: "_s + cgc.rightJustified(15) + u"                     VOLUME:    /        |"_s);
    // The label takes 25 columns, the text 55 and the closing 2, which matches the border's 82.
    // Cutting at 55 keeps a long name from pushing the bar out.
    out.escreveLinha(u"| RAZÃO SOCIAL.........: "_s + nome.leftJustified(55, u' ', true) + u" |"_s);
    out.escreveLinha(u"| NOME DO ARQUIVO......: "_s + titulo.leftJustified(55, u' ', true) + u" |"_s);
    out.escreveLinha(u"| EQUIPAMENTO..........:                                                         |"_s);
    out.escreveLinha(u"| SISTEMA OPERACIONAL..: "_s + SistemaOperacional().leftJustified(55, u' ', true) + u" |"_s);
    out.escreveLinha(u"| DENSIDADE DE GRAVAÇÃO:                                                         |"_s);
    out.escreveLinha(borda);
    // The listing is confirmed only after its last line, so an exception on the way never confirms
    // a partial one.
    out.confirma();
    return true;
}

// Runs a listing write: a failure is shown ("Erro gerando arquivo complementar") and
// answered as false, never passed on. nomeia turns a file's temporary name into its own.
bool escreveMostrandoErro(const std::function<bool()>& escreve,
                          const std::function<QString(const QString&)>& nomeia = {}) {
    const QString contexto = u"Erro gerando arquivo complementar"_s;
    try {
        // A false from the writer passes through with nothing shown, as when the company is not
        // found.
        return escreve();
    } catch (const DatabaseError& e) {
        reportDatabaseError(nullptr, e, kErrorsGoOn, contexto);
    } catch (const ErroArquivo& e) {
        MostraErro(std::runtime_error((nomeia ? nomeia(e.texto()) : e.texto()).toStdString()), contexto);
    } catch (const std::exception& e) {
        MostraErro(e, contexto);
    }
    return false;
}

}  // namespace

// Lets exceptions through to the caller; GeraListagemComplementar is the form that shows them.
bool EscreveListagem(const Listagem& l) { return escreveListagem(l, NomeArquivoListagem(l.arquivo)); }

// The outcome is dropped: the user sees a failure, but the caller is not told of it.
void GeraListagemComplementar(const QString& arquivo, qint64 registros, const QString& tabela, const QString& periodo,
                              const QString& tipo, const QString& unidade, const QString& variante) {
    escreveMostrandoErro([&] { return EscreveListagem({arquivo, registros, tabela, periodo, tipo, unidade, variante}); });
}

ResultadoGeracao GeraArquivoComListagem(const QString& caminho,
                                        const std::function<ResultadoGeracao(const QString&)>& geraArquivo,
                                        Listagem listagem) {
    ResultadoGeracao r;
    OutputFileGroup grupo;
    try {
        // The generator writes under this name, so an earlier file at caminho stays in place until
        // the commit.
        const QString arquivo = grupo.aside(caminho);
        r = geraArquivo(arquivo);
        r.erro = grupo.describe(r.erro);
        // Nothing written: the group, going out of scope, leaves both names as they were.
        if (!r.ok() || r.registros == 0) return r;
        // Derived from the name the user chose, not from the one set aside, so the listing ends up
        // beside the final file.
        const QString nomeListagem = NomeArquivoListagem(caminho);
        const QString listagemAParte = grupo.aside(nomeListagem);
        // The data file does not have its final name yet, so the listing must read it where it was
        // generated.
        listagem.arquivo = arquivo;
        listagem.registros = r.registros;
        // Without a new listing the earlier one goes: it never stands beside the new file.
        if (!escreveMostrandoErro([&] { return escreveListagem(listagem, listagemAParte); },
                                  [&](const QString& texto) { return grupo.describe(texto); }))
            grupo.removeOnCommit(nomeListagem);
        // A listing that failed does not stop the commit: the data file still takes its name and
        // the result keeps its count.
        grupo.commit();
    } catch (const ErroArquivo& e) {
        r.erro = grupo.describe(e.texto());
        // A failed commit means the files did not go into place as asked, so the count is cleared
        // along with the error text.
        r.registros = 0;
    }
    return r;
}

}  // namespace vexqz::in86
