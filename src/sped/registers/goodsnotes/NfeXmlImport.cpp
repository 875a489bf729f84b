#include "sped/registers/goodsnotes/NfeXmlImport.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cerrno>
#include <limits>

#include "sped/registers/participants/CadastroSped.h"
#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Documentos.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "files/ArquivoComum.h"
#include "files/DatabaseFiles.h"
#include "files/FileErrors.h"
#include "run/LongRun.h"
#include "platform/DialogService.h"
#include "sped/registers/documents/FalhasImportacao.h"
#include "platform/ReplaceInGroups.h"
#include "platform/StatementReuse.h"
#include "sped/registers/goodsnotes/NfeImportReport.h"
#include "common/TextoArquivo.h"
#include "common/Regras.h"
#include "common/ErrorReport.h"
#include "common/HostRowStream.h"

namespace vexqz {

namespace {

// Protocol statuses of an authorised NF-e: 100 "Autorizado o uso da NF-e" and 150 "Autorizado o uso
// da NF-e, autorização fora de prazo".
bool autorizada(const NfeDocumentoXml& d) {
    const QString status = d.valor(QStringLiteral("infProt/cStat")).trimmed();
    return status == QLatin1String("100") || status == QLatin1String("150");
}

// No real NF-e comes near this size: a larger file is refused before it is parsed.
constexpr qint64 kTamanhoMaximo = 5 * 1024 * 1024;

// The exclusive bound of an amount with the given integer digits, in raw fixed point. The
// amount columns keep 15 integer digits, more than the fixed-point type holds: its own range
// (checked by every sum) is their bound.
std::int64_t limite(int inteiros) {
    if (inteiros >= 15) return std::numeric_limits<std::int64_t>::max();
    std::int64_t l = Valor::kEscala;
    for (int i = 0; i < inteiros; ++i) l *= 10;
    return l;
}

// The process origin of C111: 1 (federal justice), 3 (federal revenue) or 9 (others).
QString origemProcesso(const QString& indProc) {
    const QString o = indProc.trimmed();
    return o == QLatin1String("1") || o == QLatin1String("3") ? o : QStringLiteral("9");
}

// A date-time of the layout ("2026-11-05T10:30:00-03:00") as DDMMYYYY; empty when its first
// 19 characters are no valid date and time.
QString dataXml(const QString& valor) {
    if (valor.size() < 19) return {};
    // "AAAA-MM-DDThh:mm:ss...": a real date and time of day, read digit by digit (parsing it
    // through a format string cost more than the rest of the note's header).
    const auto numero = [&valor](int inicio, int tamanho) {
        int n = 0;
        for (int i = inicio; i < inicio + tamanho; ++i) {
            const char16_t c = valor.at(i).unicode();
            if (c < u'0' || c > u'9') return -1;
            n = n * 10 + (c - u'0');
        }
        return n;
    };
    const QDate dia(numero(0, 4), numero(5, 2), numero(8, 2));
    const int h = numero(11, 2), m = numero(14, 2), s = numero(17, 2);
    if (!dia.isValid() || h < 0 || m < 0 || s < 0 || !QTime::isValid(h, m, s)) return {};
    return valor.mid(8, 2) + valor.mid(5, 2) + valor.left(4);
}

QString aaaammdd(const QString& ddmmyyyy) { return ddmmyyyy.mid(4, 4) + ddmmyyyy.mid(2, 2) + ddmmyyyy.left(2); }

}  // namespace

// Values of one file, reset for each.
struct ImportacaoNfeXml::Contexto {
    NfeDocumentoXml doc;
    QString modelo, chave, numero, serie, emissao, entradaSaida, cnpjEmissor, unidade;
    QString cnpjDest, cpfDest, tipoDest, nomeDest;
    QString numeroHostBase;  // smallest host note number on or after the issue date (looked up once)
    bool numeroHostLido = false;
    QHash<QString, QString> naturezasHost;  // line number (2 digits) -> host fiscal code
    bool linhasHostLidas = false;
    // The host's rows read together (leHost); when that read failed each is read on its own.
    bool hostLido = false;
    std::optional<std::pair<QString, QString>> vendaHost;     // the sale: company kind, customer
    std::optional<std::pair<QString, QString>> situacaoHost;  // the sale's flag, the purpose of its operation
};

std::optional<Valor> ImportacaoNfeXml::numeroXml(const QString& texto) {
    // Blanks around, 1 to 14 digits, then optionally a point and at least one digit. Read by
    // hand: a file has hundreds of amounts and a pattern match cost more than the note's SQL.
    qsizetype i = 0, fim = texto.size();
    while (i < fim && texto.at(i).isSpace()) ++i;
    while (fim > i && texto.at(fim - 1).isSpace()) --fim;
    auto digito = [&](qsizetype k) { return texto.at(k) >= QLatin1Char('0') && texto.at(k) <= QLatin1Char('9'); };
    const qsizetype inicio = i;
    while (i < fim && digito(i)) ++i;
    // Counted before they are added up: more digits would overflow the sum.
    if (i == inicio || i - inicio > 14) return std::nullopt;
    std::int64_t inteiro = 0;
    for (qsizetype k = inicio; k < i; ++k) inteiro = inteiro * 10 + (texto.at(k).unicode() - '0');
    std::int64_t bruto = inteiro * Valor::kEscala;
    if (i < fim) {
        if (texto.at(i) != QLatin1Char('.') || i + 1 == fim) return std::nullopt;
        ++i;
        std::int64_t frac = 0;
        int casas = 0;
        bool arredonda = false;
        for (; i < fim; ++i) {
            if (!digito(i)) return std::nullopt;
            if (casas < 4) frac = frac * 10 + (texto.at(i).unicode() - '0');
            // More decimals than the amounts keep: rounded half away from zero.
            else if (casas == 4) arredonda = texto.at(i) >= QLatin1Char('5');
            ++casas;
        }
        for (int c = casas; c < 4; ++c) frac *= 10;
        bruto += frac + (arredonda ? 1 : 0);
    }
    return Valor::fromRaw(bruto);
}

QStringList ImportacaoNfeXml::arquivosXml(const QString& pasta) {
    // Name filters match without regard to case unless told otherwise: ".XML" and ".Xml" are taken too.
    // Every entry so named is taken, a file or not (a folder, a FIFO, a link to nothing): each
    // gets its line, those that are no file with the reason they are not read. Read name by
    // name and sorted here: a listing sorted by the folder kept every entry's details at once,
    // more memory than the whole run for a folder of thousands of files.
    QDirIterator entradas(pasta, {QStringLiteral("*.xml")},
                          QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot);
    QStringList nomes;
    while (entradas.hasNext()) {
        entradas.next();
        nomes << entradas.fileName();
    }
    std::sort(nomes.begin(), nomes.end());
    // The open database's files are never read nor moved, whatever their name.
    const QDir dir(pasta);
    nomes.removeIf([&](const QString& nome) { return isDatabaseFile(dir.filePath(nome)); });
    return nomes;
}

void ImportacaoNfeXml::mensagem(const QString& lista, const QString& tipo, const QString& relatorioTexto) {
    const Mensagem m{lista, tipo, relatorioTexto.isNull() ? lista : relatorioTexto,
                     relatorio && (!imprimindo || imprimindo())};
    if (m_arquivos.empty()) diz(m);
    else m_arquivos.back().mensagens << m;
}

void ImportacaoNfeXml::diz(const Mensagem& m) {
    // A text that is a sentence already (a lost connection's) keeps its own full stop.
    if (ocorrencia) ocorrencia(m.lista.endsWith(QLatin1Char('.')) ? m.lista : m.lista + QLatin1Char('.'));
    if (m.relatorio && relatorio) relatorio->ImprimeOcorrencia(m.relatorioTexto, m.tipo, false);
}

void ImportacaoNfeXml::diz(const Arquivo& a) {
    // The report's pages name the file their entries are of, as the folder lists it.
    if (relatorio) relatorio->defineArquivo(QFileInfo(a.caminho).fileName());
    for (const Mensagem& m : a.mensagens) diz(m);
}

ImportacaoNfeXml::Arquivo* ImportacaoNfeXml::arquivo(qint64 numero) {
    const qint64 i = numero - m_primeiro;
    return i >= 0 && i < qint64(m_arquivos.size()) ? &m_arquivos[std::size_t(i)] : nullptr;
}

void ImportacaoNfeXml::progride(const QString& texto) {
    if (aoProgredir) {
        Progresso p;
        p.texto = texto;
        p.etapa = m_terminados;
        p.etapas = m_total;
        aoProgredir(p);
    }
    // Each file is a step of the run: the window shows what it set above.
    LongRun::pulse();
}

ImportacaoNfeXml::Desfecho ImportacaoNfeXml::rejeita(const QString& lista, const QString& relatorioTexto) {
    mensagem(lista, QStringLiteral("Rejeitado"), relatorioTexto);
    if (!m_arquivos.empty()) m_arquivos.back().mensagens.last().veredito = true;
    return Desfecho::Rejeitado;
}

ResultadoImportacaoNfe ImportacaoNfeXml::executa(const QString& pasta, const QDateTime& quando) {
    ResultadoImportacaoNfe r;
    if (!QFileInfo(pasta).isDir()) {
        avisa(QStringLiteral("Diretório inválido. Verifique e corrija"), m_janela);
        return r;
    }
    const QStringList arquivos = arquivosXml(pasta);
    if (arquivos.isEmpty()) {
        DialogService::instance().message(
            m_janela, QStringLiteral("Não existem arquivos para processar no local selecionado, verifique e corrija"),
            MsgIcon::None);
        return r;
    }
    r.executada = true;
    const QDateTime carimbo = quando.isValid() ? quando : DataServidor();
    const QString sufixo = carimbo.toString(QStringLiteral("yyyyMMddhhmm"));
    m_pastaOk = QDir(pasta).filePath(QStringLiteral("ok") + sufixo);
    m_pastaErro = QDir(pasta).filePath(QStringLiteral("erro") + sufixo);
    QDir().mkpath(m_pastaOk);
    QDir().mkpath(m_pastaErro);
    m_codigosFiscais.clear();
    m_unidades.clear();
    m_contas.clear();
    m_numerosHost.clear();
    m_itensCadastrados.clear();
    m_participantes.clear();
    m_naturezas.clear();
    m_arquivos.clear();
    m_primeiro = 0;
    m_total = int(arquivos.size());
    m_terminados = 0;

    m_importacao = ImportacaoDocumentos(m_janela);
    m_juntas = InsercoesJuntas();
    // A unit's notes: the stored ones removed and the new rows inserted one statement a table.
    // The natures it registers count once it is written.
    m_importacao.juntaUnidade([this](const std::function<void()>& corpos) {
        m_naturezasUnidade = m_naturezas;
        m_juntas.junta(gBancoDados(), corpos);
    });
    m_falhas.clear();
    // Every note runs the same look-ups and writes: prepared once for the run, not per file.
    StatementReuse reuso(gBancoDados());
    try {
        importaArquivos(pasta, arquivos, r);
    } catch (const DatabaseError& e) {
        if (e.kind() != DbErrorKind::Lost) throw;
        // Every later statement would fail the same way: one message, with the notes stored (each
        // file's note is committed on its own); the file under way and the rest stay in the folder.
        r.interrompida = true;
        // The notes whose unit's answer came before the loss are told first.
        m_importacao.concluiPerdida();
        larga(r);
        const QString texto = mensagemConexaoPerdida(r.importados);
        mensagem(QStringLiteral("Importação interrompida: ") + texto);
        reportDatabaseError(m_janela, e, {{}, {}, {}, Unexpected::GoesOn, texto});
    }
    if (ocorrencia) ocorrencia(QStringLiteral("Fim de processamento."));
    if (relatorio && (!imprimindo || imprimindo()))
        relatorio->ImprimeOcorrencia(QStringLiteral("Fim de processamento"), QStringLiteral("Mensagem"), true);
    r.falhas = m_falhas;
    docs::avisaFalhas(m_janela,
                      QStringLiteral("%1 Nota(s) Fiscal(is) não foram gravadas; as notas já cadastradas foram mantidas."),
                      r.falhas);
    return r;
}

void ImportacaoNfeXml::importaArquivos(const QString& pasta, const QStringList& arquivos, ResultadoImportacaoNfe& r) {
    m_pasta = pasta;
    m_lista = arquivos;
    m_lidos.clear();
    m_hostAdiante.clear();
    for (m_seguinte = 0; m_seguinte < arquivos.size();) {
        const QString& entrada = arquivos.at(m_seguinte++);
        // A record held by another station stopped the run: the other files stay where they are.
        if (m_importacao.interrompida()) break;
        const QString caminho = QDir(pasta).filePath(entrada);
        // Told, and moved, by its name in upper case.
        const QString nome = entrada.toUpper();
        ++r.arquivos;
        const qint64 numero = m_primeiro + qint64(m_arquivos.size());
        m_arquivos.push_back({nome, caminho});
        progride(QStringLiteral("Processando arquivo: ") + nome);
        if (const auto d = importaArquivo(caminho, nome)) arquivo(numero)->desfecho = *d;
        despacha(r);
    }
    m_lidos.clear();
    m_hostAdiante.clear();
    // The last unit's notes.
    if (!m_importacao.interrompida()) m_importacao.conclui();
    despacha(r);
    if (m_importacao.interrompida()) {
        r.interrompida = true;
        larga(r);
        // Told as every run held by another station tells it (the box said which record).
        mensagem(QStringLiteral("Importação interrompida: ") + kMsgDadosEmUsoArquivo);
    }
}

void ImportacaoNfeXml::despacha(ResultadoImportacaoNfe& r) {
    while (!m_arquivos.empty() && m_arquivos.front().desfecho) {
        Arquivo a = std::move(m_arquivos.front());
        m_arquivos.pop_front();
        ++m_primeiro;
        const Desfecho d = *a.desfecho;
        const auto linha = [&a, this](const QString& texto) {
            a.mensagens << Mensagem{texto, QStringLiteral("Mensagem"), texto, relatorio && (!imprimindo || imprimindo())};
        };
        bool levado = d == Desfecho::Levado;
        QString naoMovido;
        if (!levado) {
            const QString destino = QDir(d == Desfecho::Importado ? m_pastaOk : m_pastaErro).filePath(a.nome);
            // A move never overwrites: a file already there makes it fail, and is named below.
            if (const QString motivo = moveArquivo(a.caminho, destino); !motivo.isEmpty()) {
                if (entryGone(a.caminho)) levado = true;
                else
                    naoMovido = QStringLiteral("Não foi possível mover o arquivo ") + a.nome + QStringLiteral(" para ") +
                                QFileInfo(destino).absolutePath() + QStringLiteral(" (") + motivo + QLatin1Char(')');
            }
        }
        if (levado) {
            // Gone before this run read it, or before its move: the station that took it tells how
            // it ended; here it is told once, as no end of this run's.
            a.mensagens.removeIf([](const Mensagem& m) { return m.veredito; });
            --r.arquivos;
            ++r.levados;
            linha(QStringLiteral("Arquivo ") + a.nome + QStringLiteral(" retirado da pasta por outra estação"));
        } else if (d == Desfecho::Importado) {
            ++r.importados;
            linha(QStringLiteral("Arquivo processado com sucesso: ") + a.nome);
        } else if (d == Desfecho::Rejeitado) {
            ++r.rejeitados;
        } else {
            ++r.naoGravados;
        }
        if (!naoMovido.isEmpty()) {
            // Left in place and not taken again in this run: the list was read at its start.
            ++r.naoMovidos;
            linha(naoMovido);
        }
        diz(a);
        ++m_terminados;
        progride({});
    }
}

void ImportacaoNfeXml::larga(ResultadoImportacaoNfe& r) {
    despacha(r);
    if (m_arquivos.empty()) return;
    const Arquivo a = std::move(m_arquivos.front());
    r.arquivos -= int(m_arquivos.size()) - 1;
    m_primeiro += qint64(m_arquivos.size());
    m_arquivos.clear();
    diz(a);
}

std::optional<ImportacaoNfeXml::Desfecho> ImportacaoNfeXml::importaArquivo(const QString& caminho,
                                                                          const QString& nome) {
    const QString erro = m_pastaErro.isEmpty() ? QFileInfo(caminho).absolutePath() : m_pastaErro;
    mensagem(QStringLiteral("Processando arquivo: ") + nome);

    const QString formatoInvalido =
        QStringLiteral("Erro no arquivo: ") + nome + QStringLiteral(" Formato Invalido - Copiado para ") + erro;
    const QString grande = QStringLiteral("Erro no arquivo: ") + nome +
                           QStringLiteral(" Arquivo maior que 5 MB não representa uma NF-e - Copiado para ") + erro;
    Contexto c;
    if (const auto lido = m_lidos.constFind(caminho); lido != m_lidos.constEnd()) {
        // Read ahead for its host rows: whole and within the limit.
        c.doc = *lido;
        m_lidos.erase(lido);
        // Taken by another station since: its note is that station's to store.
        if (entryGone(caminho)) return Desfecho::Levado;
    } else {
        QFile f;
        qint64 tamanho = 0;
        if (const QString motivo = abreArquivoComum(f, caminho, tamanho); !motivo.isEmpty()) {
            if (entryGone(caminho)) return Desfecho::Levado;
            mensagem(QStringLiteral("Não foi possível ler o arquivo ") + nome + QStringLiteral(": ") + motivo);
            return rejeita(formatoInvalido, formatoInvalido);
        }
        if (tamanho > kTamanhoMaximo) return rejeita(grande, grande);
        const QByteArray conteudo = leAteOLimite(f, tamanho, kTamanhoMaximo);
        f.close();
        if (conteudo.size() > kTamanhoMaximo) return rejeita(grande, grande);
        c.doc = leNfeXml(conteudo);
    }
    const NfeDocumentoXml& d = c.doc;
    if (d.vazio) return rejeita(formatoInvalido, formatoInvalido);
    if (d.malformado) {
        mensagem(QStringLiteral("Arquivo XML inválido: ") + d.erro);
        return rejeita(formatoInvalido, formatoInvalido);
    }
    if (!d.raizNfe || !autorizada(d))
        return rejeita(QStringLiteral("Erro no arquivo: ") + nome +
                           QStringLiteral(" Não representa uma confirmação de uso de NF-e - Copiado para ") + erro,
                       QStringLiteral("Erro no arquivo: ") + nome +
                           QStringLiteral("  Não representa uma confirmação de uso de NF-e - Copiado para ") + erro);
    const QString mod = d.valor(QStringLiteral("ide/mod"));
    if (d.valor(QStringLiteral("ide/tpNF")) != QLatin1String("1") ||
        (mod != QLatin1String("55") && mod != QLatin1String("65")))
        return rejeita(QStringLiteral("Erro no arquivo: ") + nome +
                           QStringLiteral(" Não representa uma NF-e de Saída - Copiado para ") + erro,
                       QStringLiteral("Erro no arquivo: ") + nome +
                           QStringLiteral("  Não representa uma NF-e de Saída - Copiado para ") + erro);
    auto recusa = [this](const QString& texto) { return rejeita(QStringLiteral("Erro:") + texto, texto); };
    // An amount present but unreadable (letters, a sign, an exponent, more digits than its column
    // keeps) and a sum beyond the columns reject the file; the first such element is named.
    QString valorInvalido;
    auto numero = [&](const QHash<QString, QString>& valores, const QString& chave, int inteiros = 15) -> Valor {
        const auto lido = valores.constFind(chave);
        if (lido == valores.constEnd()) return {};
        const auto v = numeroXml(*lido);
        if (!v || v->raw() >= limite(inteiros)) {
            if (valorInvalido.isEmpty())
                valorInvalido = QStringLiteral("Valor inválido no elemento ") + chave + QStringLiteral(": ") +
                                lido->trimmed().left(40);
            return {};
        }
        return *v;
    };
    auto soma = [&](Valor a, Valor b, const QString& elementos, int inteiros = 15) -> Valor {
        if (!somaSemEstouro(a, b) || a.raw() >= limite(inteiros)) {
            if (valorInvalido.isEmpty()) valorInvalido = QStringLiteral("Soma dos valores excede o limite: ") + elementos;
            return {};
        }
        return a;
    };

    // Identification.
    c.modelo = mod;
    identifica(c);

    if (soComDuplicata && !d.temDuplicata) return recusa(QStringLiteral("Nota Fiscal não possui bloco de duplicata"));
    if (c.numero.isEmpty() && c.emissao.isEmpty())
        return recusa(QStringLiteral("Informação do Número e data de emissão da Nota Fiscal inválido"));
    if (c.emissao.isEmpty()) return recusa(QStringLiteral("Informação da Data de Emissão da Nota Fiscal inválida "));
    if (c.numero.isEmpty()) return recusa(QStringLiteral("Número da Nota Fiscal inválida "));

    // Emitter and unit.
    if (!d.temEmit || !d.tem(QStringLiteral("emit/CNPJ"))) return recusa(QStringLiteral("Bloco de emissor inválido"));
    c.unidade = unidadeDoEmissor(c.cnpjEmissor);
    if (c.unidade.isEmpty())
        return recusa(QStringLiteral("Unidade do emissor não encontrada para CNPJ ") + c.cnpjEmissor);

    // Recipient and participant.
    if (!d.temDest) return recusa(QStringLiteral("Bloco de destinatario inválido"));
    if (d.tem(QStringLiteral("dest/CPF"))) {
        c.cpfDest = padTexto(d.valor(QStringLiteral("dest/CPF")), 11);
        c.cnpjDest = QString(14, QLatin1Char(' '));
        c.tipoDest = QStringLiteral("F");
    } else if (d.tem(QStringLiteral("dest/CNPJ"))) {
        c.cnpjDest = padTexto(NormalizaCnpj(d.valor(QStringLiteral("dest/CNPJ"))), 14);
        c.cpfDest = QString(11, QLatin1Char(' '));
        c.tipoDest = QStringLiteral(" ");
    }
    c.nomeDest = d.valor(QStringLiteral("dest/xNome"));
    const QString codParticipante = participante(c);
    if (codParticipante.isEmpty()) {
        if (c.tipoDest != QLatin1String(" "))
            return recusa(QStringLiteral("Não existe informação de Destinatario para CPF ") + c.cpfDest);
        return recusa(QStringLiteral("Não existe informação de Destinatario para CNPJ ") + c.cnpjDest);
    }

    // Totals, payment and freight.
    if (!d.temTotais) return recusa(QStringLiteral("Não existe bloco de valores totais da NF-e"));
    auto total = [&](const QString& chave) { return numero(d.valores, chave); };
    NotaMercadoria nota;
    CabecalhoNotaMercadoria& h = nota.cabecalho;
    h.chave = {gSessao().gCodigoEmp, c.unidade, QStringLiteral("S"), c.modelo, padTexto(codParticipante, 14),
               c.numero.right(9), c.serie};
    h.codNfse = c.chave;
    h.dataEmissao = aaaammdd(c.emissao);
    h.dataEntSai = aaaammdd(c.entradaSaida);
    h.valorTotal = total(QStringLiteral("ICMSTot/vNF"));
    h.valorTotalDesc = total(QStringLiteral("ICMSTot/vDesc"));
    h.valorAbatNTrib = total(QStringLiteral("ICMSTot/vICMSDeson"));
    h.valorTotalMerc = total(QStringLiteral("ICMSTot/vProd"));
    h.valorTotalFrete = total(QStringLiteral("ICMSTot/vFrete"));
    h.valorTotalSeg = total(QStringLiteral("ICMSTot/vSeg"));
    h.valorTotalDesp = total(QStringLiteral("ICMSTot/vOutro"));
    h.baseCalcIcms = total(QStringLiteral("ICMSTot/vBC"));
    h.valorTotIcms = soma(total(QStringLiteral("ICMSTot/vICMS")), total(QStringLiteral("ICMSTot/vFCP")), QStringLiteral("ICMSTot/vICMS + ICMSTot/vFCP"));
    h.baseCalcIcmsSt = total(QStringLiteral("ICMSTot/vBCST"));
    h.valorTotIcmsSt = total(QStringLiteral("ICMSTot/vST"));
    h.valorTotIpi = total(QStringLiteral("ICMSTot/vIPI"));
    h.valorTotPis = total(QStringLiteral("ICMSTot/vPIS"));
    h.valorTotCofins = total(QStringLiteral("ICMSTot/vCOFINS"));
    const QString indPag = d.valor(QStringLiteral("pag/indPag")).trimmed();
    h.tipoPagamento = indPag.isEmpty() ? QStringLiteral("2") : indPag.left(1);
    const QString modFrete = d.valor(QStringLiteral("transp/modFrete"));
    h.tipoFrete = modFrete.isEmpty() ? QStringLiteral(" ") : modFrete.left(1);
    h.propriaTerceiro = QStringLiteral("P");

    // Referenced processes, up to the first without a number; the same number once.
    for (const NfeProcessoXml& p : d.processos) {
        const QString numero = padTexto(p.nProc, 15);
        if (numero.trimmed().isEmpty()) break;
        bool repetido = false;
        for (const ProcessoNotaMercadoria& ja : nota.processos) repetido = repetido || ja.numeroProc == numero;
        if (!repetido) nota.processos << ProcessoNotaMercadoria{numero, origemProcesso(p.indProc)};
    }

    // Items.
    if (d.itens.isEmpty()) {
        if (d.detForaDaNota > 0) return rejeita(QStringLiteral("Erro:Bloco de Itens inválido"),
                                                QStringLiteral("Bloco de de Itens inválido"));
        return recusa(QStringLiteral("Não existe Bloco de Itens"));
    }
    // The register numbers lines with three digits: a note that does not fit is refused, never cut.
    if (d.itens.size() > 999)
        return recusa(QStringLiteral("Nota Fiscal com mais de 999 itens não pode ser importada"));
    int i = 0;
    for (const NfeItemXml& it : d.itens) {
        ++i;
        LinhaNotaMercadoria l;
        l.linha = ZerosEsquerda(QString::number(i), 3);
        const QString cProd = it.valor(QStringLiteral("prod/cProd"));
        if (!cProd.trimmed().isEmpty()) {
            // Rates keep fewer integer digits than amounts: ICMS and IPI 13, PIS and Cofins 11.
            auto num = [&](const QString& chave) {
                const QStringView tag = QStringView(chave).mid(chave.indexOf(QLatin1Char('/')) + 1);
                const int inteiros = tag == QLatin1String("pPIS") || tag == QLatin1String("pCOFINS") ? 11
                                     : tag.startsWith(QLatin1Char('p'))                               ? 13
                                                                                                      : 15;
                return numero(it.valores, chave, inteiros);
            };
            const QString codigo = TiraApostrofo(cProd);
            l.mercadoria = codigo;
            l.descricao = it.valor(QStringLiteral("prod/xProd"));
            l.unidMedida = it.valor(QStringLiteral("prod/uCom"));
            if (!m_itensCadastrados.contains(codigo)) {
                bool falhou = false;
                const bool falta = ItemSpedNaoCadastrado(gSessao().gCodigoEmp, padTexto(codigo, 20), &falhou);
                if (falhou) return recusa(QStringLiteral("Erro obtendo código de item: ") + codigo);
                if (falta) {
                    if (!IncluiItemSpedInformado(codigo, l.descricao, it.valor(QStringLiteral("prod/cBarra")),
                                                 l.unidMedida, it.valor(QStringLiteral("prod/NCM")),
                                                 it.valor(QStringLiteral("prod/EXTIPI"))))
                        return recusa(QStringLiteral("Código de item não cadastrado: ") + codigo);
                    mensagem(QStringLiteral("Código de item incluído automaticamente: ") + codigo);
                }
                m_itensCadastrados.insert(codigo);
            }
            l.quantidade = num(QStringLiteral("prod/qCom"));
            l.valorTotalMerc = num(QStringLiteral("prod/vProd"));
            l.valorTotalDesc = num(QStringLiteral("prod/vDesc"));
            l.cfop = it.valor(QStringLiteral("prod/CFOP"));
            l.stribIcms = ZerosEsquerda(it.valor(QStringLiteral("ICMS/CST")), 3);
            l.baseCalcIcms = num(QStringLiteral("ICMS/vBC"));
            const Valor vIcms = num(QStringLiteral("ICMS/vICMS"));
            const Valor vFcp = num(QStringLiteral("ICMS/vFCP"));
            // A rate without its tax amount counts as no rate.
            const Valor pIcms = vIcms.isZero() ? Valor() : num(QStringLiteral("ICMS/pICMS"));
            const Valor pFcp = vFcp.isZero() ? Valor() : num(QStringLiteral("ICMS/pFCP"));
            l.aliqIcms = soma(pIcms, pFcp, QStringLiteral("ICMS/pICMS + ICMS/pFCP"), 13);
            l.valorIcms = soma(vIcms, vFcp, QStringLiteral("ICMS/vICMS + ICMS/vFCP"));
            l.baseCalcIcmsSt = num(QStringLiteral("ICMS/vBCST"));
            l.aliqIcmsSt = num(QStringLiteral("ICMS/pICMSST"));
            l.valorIcmsSt = num(QStringLiteral("ICMS/vICMSST"));
            l.stribIpi = ZerosEsquerda(it.valor(QStringLiteral("IPI/CST")), 2);
            l.enquadraIpi = ZerosEsquerda(it.valor(QStringLiteral("IPI/cEnq")), 3);
            l.baseCalcIpi = num(QStringLiteral("IPI/vBC"));
            l.aliqIpi = num(QStringLiteral("IPI/pIPI"));
            l.valorIpi = num(QStringLiteral("IPI/vIPI"));
            l.stribPis = ZerosEsquerda(it.valor(QStringLiteral("PIS/CST")), 2);
            l.baseCalcPis = num(QStringLiteral("PIS/vBC"));
            l.aliqPis = num(QStringLiteral("PIS/pPIS"));
            l.qtdBaseCalcPis = num(QStringLiteral("PIS/qBCProd"));
            l.qtdAliqPis = num(QStringLiteral("PIS/vAliqProd"));
            l.valorPis = num(QStringLiteral("PIS/vPIS"));
            l.stribCofins = ZerosEsquerda(it.valor(QStringLiteral("COFINS/CST")), 2);
            l.baseCalcCofins = num(QStringLiteral("COFINS/vBC"));
            l.aliqCofins = num(QStringLiteral("COFINS/pCOFINS"));
            l.qtdBaseCalcCofins = num(QStringLiteral("COFINS/qBCProd"));
            l.qtdAliqCofins = num(QStringLiteral("COFINS/vAliqProd"));
            l.valorCofins = num(QStringLiteral("COFINS/vCOFINS"));
            h.valorTotPisSt = soma(h.valorTotPisSt, num(QStringLiteral("PISST/vPIS")), QStringLiteral("PISST/vPIS"));
            h.valorTotCofinsSt =
                soma(h.valorTotCofinsSt, num(QStringLiteral("COFINSST/vCOFINS")), QStringLiteral("COFINSST/vCOFINS"));
        }
        nota.linhas << l;
    }
    if (nota.linhas.isEmpty()) return rejeita(QStringLiteral("Erro:Bloco de Itens inválido"),
                                              QStringLiteral("Bloco de de Itens inválido"));
    if (!valorInvalido.isEmpty()) return recusa(valorInvalido);

    // Codes looked up in the host's tables, then the note is written.
    h.status = situacao(c);
    for (int n = 0; n < nota.linhas.size(); ++n) {
        LinhaNotaMercadoria& l = nota.linhas[n];
        const QString item = c.unidade + l.mercadoria.left(16);
        if (!m_contas.contains(item))
            m_contas.insert(item, ContaContabilItem(QStringLiteral("S"), gSessao().gCodigoEmp, c.unidade,
                                                    l.mercadoria.left(16)));
        l.codigoConta = m_contas.value(item);
        l.movFisicoMerc = movimentoFisico(c.unidade, l.cfop);
        l.naturezaOper = naturezaOperacao(c, n + 1, l.cfop);
    }
    gravaNotaXml(nota, c.numero);
    return std::nullopt;
}

void ImportacaoNfeXml::identifica(Contexto& c) {
    const NfeDocumentoXml& d = c.doc;
    const QString chNFe = d.valor(QStringLiteral("infProt/chNFe"));
    c.chave = chNFe.isEmpty() ? QString(60, QLatin1Char(' ')) : chNFe;
    const bool temEmissao = d.tem(QStringLiteral("ide/dhEmi"));
    const QString nNF = d.valor(QStringLiteral("ide/nNF"));
    if (!nNF.trimmed().isEmpty() && temEmissao) c.numero = ZerosEsquerda(nNF, 10);
    const QString serie = d.valor(QStringLiteral("ide/serie"));
    c.serie = (serie.isEmpty() || !temEmissao || serie.trimmed() == QLatin1String("0"))
                  ? QStringLiteral("   ")
                  : padTexto(serie, 3);
    c.emissao = dataXml(d.valor(QStringLiteral("ide/dhEmi")));
    c.entradaSaida = dataXml(d.valor(QStringLiteral("ide/dhSaiEnt")));
    if (c.entradaSaida.isEmpty()) c.entradaSaida = c.emissao;
    if (d.temEmit && d.tem(QStringLiteral("emit/CNPJ")))
        c.cnpjEmissor = ZerosEsquerda(NormalizaCnpj(d.valor(QStringLiteral("emit/CNPJ"))), 14);
}

QString ImportacaoNfeXml::unidadeDoEmissor(const QString& cnpj) {
    if (m_unidades.contains(cnpj)) return m_unidades.value(cnpj);
    try {
        const QVariant v = gBancoDados().scalar(
            QStringLiteral("SELECT CODIGO FROM UNIDADE WHERE CODIGOEMP = ? AND CGC = ? ORDER BY CODIGO"),
            {gSessao().gCodigoEmp, cnpj});
        const QString unidade = v.isValid() ? v.toString() : QString();
        m_unidades.insert(cnpj, unidade);
        return unidade;
    } catch (const DatabaseError& e) {
        if (e.kind() == DbErrorKind::Lost) throw;  // the run stops, told once
        reportDatabaseError(m_janela, e, kErrorsGoOn);
        return {};
    }
}

void ImportacaoNfeXml::leHost(Contexto& c) {
    c.hostLido = false;
    Database& db = gBancoDados();
    const QString empresa = gSessao().gCodigoEmp;
    // The smallest host number on or after the date is read on its own the first time (a
    // failure there is told as the lines' look-up tells it); known, the lines come with the rest.
    const auto base = m_numerosHost.constFind(c.unidade + c.emissao);
    const bool linhas = base != m_numerosHost.constEnd() && !base->isEmpty();
    const QString numeroHost = linhas ? base->left(1) + c.numero.right(9) : QString();
    const QString chaveAdiante = c.unidade + QChar(0x1f) + c.chave;
    if (db.backend() == Backend::PostgreSQL && !m_hostAdiante.contains(chaveAdiante)) leHostAdiante(c, numeroHost);
    if (const auto lido = m_hostAdiante.constFind(chaveAdiante); lido != m_hostAdiante.constEnd()) {
        c.hostLido = true;
        c.vendaHost = lido->venda;
        c.situacaoHost = lido->situacao;
        if (base != m_numerosHost.constEnd()) {
            c.numeroHostLido = true;
            c.numeroHostBase = *base;
        }
        // The lines came when the note's host number was known then; else they are read on their own.
        if (linhas && lido->numeroHost == numeroHost) {
            c.linhasHostLidas = true;
            c.naturezasHost = lido->naturezas;
        }
        m_hostAdiante.erase(lido);
        return;
    }
    QString sql = QStringLiteral(
        "SELECT 1, ANFCD_NUM_NOTA, ANFCD_TIPO_EMPR, ANFCD_CLIENTE FROM VNDANFCD WHERE ANFCD_EMPRESA = ? "
        "AND ANFCD_UNIDADE = ? AND ANFCD_TIPO_NOTA = 'S' AND ANFCD_CHAVE_NFE = ? "
        "UNION ALL SELECT 2, VNDANFCD.ANFCD_NUM_NOTA, VNDANFCD.ANFCD_FLAG_NOTA, GRLATINF.ATINF_FINALIDADE "
        "FROM VNDANFCD, GRLATINF WHERE GRLATINF.ATINF_EMPRESA = VNDANFCD.ANFCD_EMPRESA "
        "AND GRLATINF.ATINF_UNIDADE = VNDANFCD.ANFCD_UNIDADE AND GRLATINF.ATINF_TIPO_NOTA = VNDANFCD.ANFCD_TIPO_OPER "
        "AND VNDANFCD.ANFCD_EMPRESA = ? AND VNDANFCD.ANFCD_UNIDADE = ? AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' "
        "AND VNDANFCD.ANFCD_CHAVE_NFE = ? ");
    QVariantList params{empresa, c.unidade, c.chave, empresa, c.unidade, padTexto(TiraApostrofo(c.chave), 44)};
    if (linhas) {
        sql += QStringLiteral("UNION ALL SELECT 3, ANFLN_LINHA_NOTA, ANFLN_COD_FISCAL, NULL FROM VNDANFLN "
                              "WHERE ANFLN_EMPRESA = ? AND ANFLN_UNIDADE = ? AND ANFLN_TIPO_NOTA = 'S' "
                              "AND ANFLN_NUM_NOTA = ? ");
        params << empresa << c.unidade << numeroHost;
    }
    sql += QStringLiteral("ORDER BY 1, 2");
    std::optional<std::pair<QString, QString>> venda, situacao;
    QHash<QString, QString> naturezas;
    try {
        forEachRow(db, sql, params, [&](const QSqlQuery& q) {
            const int tipo = q.value(0).toInt();
            if (tipo == 1 && !venda) venda.emplace(q.value(2).toString(), q.value(3).toString());
            else if (tipo == 2 && !situacao) situacao.emplace(q.value(2).toString(), q.value(3).toString());
            else if (tipo == 3 && !naturezas.contains(q.value(1).toString()) && !q.value(2).isNull())
                naturezas.insert(q.value(1).toString(), q.value(2).toString());
        });
    } catch (const DatabaseError& e) {
        if (e.kind() == DbErrorKind::Lost) throw;  // the run stops, told once
        // Each look-up then reads its own rows, and tells its own failure.
        return;
    }
    c.hostLido = true;
    c.vendaHost = venda;
    c.situacaoHost = situacao;
    if (base != m_numerosHost.constEnd()) {
        c.numeroHostLido = true;
        c.numeroHostBase = *base;
    }
    if (linhas) {
        c.linhasHostLidas = true;
        c.naturezasHost = naturezas;
    }
}

void ImportacaoNfeXml::leHostAdiante(const Contexto& c, const QString& numeroHost) {
    m_hostAdiante.clear();
    // c's note, then those of the files ahead whose emitter is known to be c's unit (read now,
    // their documents kept for their turn; a file that cannot be read so is left to it).
    struct Nota {
        QString chave, numeroHost;
    };
    std::vector<Nota> notas{{c.chave, numeroHost}};
    for (qsizetype i = m_seguinte; i < m_lista.size() && int(notas.size()) < ImportacaoDocumentos::kPorUnidade; ++i) {
        const QString caminho = QDir(m_pasta).filePath(m_lista.at(i));
        auto lido = m_lidos.find(caminho);
        if (lido == m_lidos.end()) {
            QFile f;
            qint64 tamanho = 0;
            if (!abreArquivoComum(f, caminho, tamanho).isEmpty() || tamanho > kTamanhoMaximo) continue;
            const QByteArray conteudo = leAteOLimite(f, tamanho, kTamanhoMaximo);
            if (conteudo.size() > kTamanhoMaximo) continue;
            lido = m_lidos.insert(caminho, leNfeXml(conteudo));
        }
        Contexto o;
        o.doc = *lido;
        identifica(o);
        const auto unidade = m_unidades.constFind(o.cnpjEmissor);
        if (o.cnpjEmissor.isEmpty() || unidade == m_unidades.constEnd() || *unidade != c.unidade) continue;
        const auto base = m_numerosHost.constFind(c.unidade + o.emissao);
        notas.push_back({o.chave, base != m_numerosHost.constEnd() && !base->isEmpty() && !o.numero.isEmpty()
                                      ? base->left(1) + o.numero.right(9)
                                      : QString()});
    }
    // The keys as the single read binds them (as given for the sale, blank-padded for its
    // operation), and the host numbers whose lines are asked, each as one array.
    QString chaves = QStringLiteral("{"), completas = QStringLiteral("{"), numeros = QStringLiteral("{");
    for (const Nota& n : notas) {
        if (chaves.size() > 1) {
            chaves += QLatin1Char(',');
            completas += QLatin1Char(',');
        }
        appendArrayElement(chaves, n.chave);
        appendArrayElement(completas, padTexto(TiraApostrofo(n.chave), 44));
        if (n.numeroHost.isEmpty()) continue;
        if (numeros.size() > 1) numeros += QLatin1Char(',');
        appendArrayElement(numeros, n.numeroHost);
    }
    const QString empresa = gSessao().gCodigoEmp;
    QHash<QString, std::pair<QString, QString>> vendas, situacoes;
    QHash<QString, QHash<QString, QString>> naturezas;
    try {
        // On a reader connection of its own: the unit sent before goes on being written meanwhile.
        gBancoDados().forEachStreamed(
            QStringLiteral(
                "SELECT 1, ANFCD_CHAVE_NFE, ANFCD_NUM_NOTA, ANFCD_TIPO_EMPR, ANFCD_CLIENTE FROM VNDANFCD "
                "WHERE ANFCD_EMPRESA = ? AND ANFCD_UNIDADE = ? AND ANFCD_TIPO_NOTA = 'S' "
                "AND ANFCD_CHAVE_NFE = ANY(CAST(? AS VARCHAR[])) "
                "UNION ALL SELECT 2, VNDANFCD.ANFCD_CHAVE_NFE, VNDANFCD.ANFCD_NUM_NOTA, VNDANFCD.ANFCD_FLAG_NOTA, "
                "GRLATINF.ATINF_FINALIDADE FROM VNDANFCD, GRLATINF WHERE GRLATINF.ATINF_EMPRESA = VNDANFCD.ANFCD_EMPRESA "
                "AND GRLATINF.ATINF_UNIDADE = VNDANFCD.ANFCD_UNIDADE AND GRLATINF.ATINF_TIPO_NOTA = VNDANFCD.ANFCD_TIPO_OPER "
                "AND VNDANFCD.ANFCD_EMPRESA = ? AND VNDANFCD.ANFCD_UNIDADE = ? AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' "
                "AND VNDANFCD.ANFCD_CHAVE_NFE = ANY(CAST(? AS VARCHAR[])) "
                "UNION ALL SELECT 3, ANFLN_NUM_NOTA, ANFLN_LINHA_NOTA, ANFLN_COD_FISCAL, NULL FROM VNDANFLN "
                "WHERE ANFLN_EMPRESA = ? AND ANFLN_UNIDADE = ? AND ANFLN_TIPO_NOTA = 'S' "
                "AND ANFLN_NUM_NOTA = ANY(CAST(? AS VARCHAR[])) ORDER BY 1, 2, 3"),
            {empresa, c.unidade, chaves + u'}', empresa, c.unidade, completas + u'}', empresa, c.unidade, numeros + u'}'},
            [&](const QSqlRecord& q) {
                // Each note's first row of each kind, as its own read gives it.
                const int tipo = q.value(0).toInt();
                const QString de = q.value(1).toString();
                if (tipo == 1 && !vendas.contains(de)) vendas.insert(de, {q.value(3).toString(), q.value(4).toString()});
                else if (tipo == 2 && !situacoes.contains(de))
                    situacoes.insert(de, {q.value(3).toString(), q.value(4).toString()});
                else if (tipo == 3 && !naturezas[de].contains(q.value(2).toString()) && !q.value(3).isNull())
                    naturezas[de].insert(q.value(2).toString(), q.value(3).toString());
                return true;
            });
    } catch (const DatabaseError& e) {
        if (e.kind() == DbErrorKind::Lost) throw;  // the run stops, told once
        // Each note then reads its own rows, and tells its own failure.
        return;
    }
    for (const Nota& n : notas) {
        const QString chave = c.unidade + QChar(0x1f) + n.chave;
        if (m_hostAdiante.contains(chave)) continue;
        HostLido h;
        if (const auto v = vendas.constFind(n.chave); v != vendas.constEnd()) h.venda = *v;
        if (const auto v = situacoes.constFind(padTexto(TiraApostrofo(n.chave), 44)); v != situacoes.constEnd())
            h.situacao = *v;
        h.numeroHost = n.numeroHost;
        if (!n.numeroHost.isEmpty()) h.naturezas = naturezas.value(n.numeroHost);
        m_hostAdiante.insert(chave, h);
    }
}

QString ImportacaoNfeXml::participante(Contexto& c) {
    try {
        Database& db = gBancoDados();
        leHost(c);
        std::optional<std::pair<QString, QString>> host = c.vendaHost;
        if (!c.hostLido) {
            const auto lido = db.first(
                QStringLiteral("SELECT ANFCD_TIPO_EMPR, ANFCD_CLIENTE FROM VNDANFCD WHERE ANFCD_EMPRESA = ? "
                               "AND ANFCD_UNIDADE = ? AND ANFCD_TIPO_NOTA = 'S' AND ANFCD_CHAVE_NFE = ? "
                               "ORDER BY ANFCD_NUM_NOTA"),
                {gSessao().gCodigoEmp, c.unidade, c.chave});
            if (lido) host.emplace(lido->value(0).toString(), lido->value(1).toString());
        }
        // Read once a run once found: the run never creates a participant.
        const auto cadastrado = [&](const QString& chave, const QString& sql, const QVariant& valor) {
            if (const auto achado = m_participantes.constFind(chave); achado != m_participantes.constEnd())
                return *achado;
            const QVariant p = db.scalar(sql, {gSessao().gCodigoEmp, valor});
            if (!p.isValid()) return QString();
            m_participantes.insert(chave, p.toString());
            return p.toString();
        };
        if (host && !host->first.trimmed().isEmpty() && !host->second.trimmed().isEmpty()) {
            const QString codigo = padTexto(host->first + host->second, 14);
            const QString p = cadastrado(
                QStringLiteral("codigo|") + codigo,
                QStringLiteral("SELECT CodParticipante FROM QZSCadastroPJPF WHERE CodigoEmp = ? AND CodParticipante = ?"),
                codigo);
            if (!p.isNull()) return p;
        }
        if (c.cnpjDest.trimmed().isEmpty() && c.cpfDest.trimmed().isEmpty()) {
            const QString nome = rightTrimmed(padTexto(c.nomeDest, 100));
            return cadastrado(QStringLiteral("nome|") + nome,
                              QStringLiteral("SELECT CodParticipante FROM QZSCadastroPJPF WHERE CodigoEmp = ? "
                                             "AND RTRIM(RazaoSocial) = ? ORDER BY CodParticipante"),
                              nome);
        }
        const QString documento = c.tipoDest == QLatin1String("F") ? c.cpfDest + QStringLiteral("   ") : c.cnpjDest;
        return cadastrado(QStringLiteral("documento|") + documento,
                          QStringLiteral("SELECT CodParticipante FROM QZSCadastroPJPF WHERE CodigoEmp = ? "
                                         "AND CNPJCPF = ? ORDER BY CNPJCPF, CodParticipante"),
                          documento);
    } catch (const DatabaseError& e) {
        if (e.kind() == DbErrorKind::Lost) throw;  // the run stops, told once
        reportDatabaseError(m_janela, e, kErrorsGoOn);
        return {};
    }
}

QString ImportacaoNfeXml::situacao(const Contexto& c) {
    const auto de = [](const std::optional<std::pair<QString, QString>>& r) {
        if (!r) return QStringLiteral("00");
        if (r->first.trimmed() == QLatin1String("C")) return QStringLiteral("02");
        const QString finalidade = r->second.trimmed();
        if (finalidade == QLatin1String("2")) return QStringLiteral("06");
        if (finalidade == QLatin1String("3")) return QStringLiteral("01");
        return QStringLiteral("00");
    };
    if (c.hostLido) return de(c.situacaoHost);
    try {
        const auto r = gBancoDados().first(
            QStringLiteral("SELECT VNDANFCD.ANFCD_FLAG_NOTA, GRLATINF.ATINF_FINALIDADE FROM VNDANFCD, GRLATINF "
                           "WHERE GRLATINF.ATINF_EMPRESA = VNDANFCD.ANFCD_EMPRESA "
                           "AND GRLATINF.ATINF_UNIDADE = VNDANFCD.ANFCD_UNIDADE "
                           "AND GRLATINF.ATINF_TIPO_NOTA = VNDANFCD.ANFCD_TIPO_OPER "
                           "AND VNDANFCD.ANFCD_EMPRESA = ? AND VNDANFCD.ANFCD_UNIDADE = ? "
                           "AND VNDANFCD.ANFCD_TIPO_NOTA = 'S' AND VNDANFCD.ANFCD_CHAVE_NFE = ? "
                           "ORDER BY VNDANFCD.ANFCD_EMPRESA, VNDANFCD.ANFCD_UNIDADE, VNDANFCD.ANFCD_TIPO_NOTA, "
                           "VNDANFCD.ANFCD_NUM_NOTA"),
            {gSessao().gCodigoEmp, c.unidade, padTexto(TiraApostrofo(c.chave), 44)});
        if (!r) return de(std::nullopt);
        return de(std::make_pair(r->value(0).toString(), r->value(1).toString()));
    } catch (const DatabaseError& e) {
        if (e.kind() == DbErrorKind::Lost) throw;  // the run stops, told once
        reportDatabaseError(m_janela, e, kErrorsGoOn,
                            QStringLiteral("Erro verificando o status da NF-e: ") + c.chave +
                                QStringLiteral(" na Empresa\\Unidade: ") + gSessao().gCodigoEmp + QLatin1Char('\\') +
                                c.unidade.trimmed());
        return QStringLiteral("00");
    }
}

QString ImportacaoNfeXml::movimentoFisico(const QString& unidade, const QString& cfop) {
    if (!m_codigosFiscais.contains(unidade)) {
        QList<QPair<QString, QString>> codigos;
        try {
            QSqlQuery q = gBancoDados().select(
                QStringLiteral("SELECT ACOFI_NAT_OPER_RED, ACOFI_ESTOQUE FROM GRLACOFI WHERE ACOFI_EMPRESA = ? "
                               "AND ACOFI_UNIDADE = ? ORDER BY ACOFI_CODIGO"),
                {gSessao().gCodigoEmp, unidade});
            while (q.next()) codigos << qMakePair(TiraPontos(q.value(0).toString()).trimmed(), q.value(1).toString());
        } catch (const DatabaseError& e) {
            if (e.kind() == DbErrorKind::Lost) throw;  // the run stops, told once
            reportDatabaseError(m_janela, e, kErrorsGoOn,
                                QStringLiteral("Erro obtendo dados da codificação fiscal: ") + cfop +
                                    QStringLiteral(" na Empresa\\Unidade: ") + gSessao().gCodigoEmp +
                                    QLatin1Char('\\') + unidade.trimmed());
            return QStringLiteral("S");
        }
        m_codigosFiscais.insert(unidade, codigos);
    }
    for (const auto& [natureza, estoque] : m_codigosFiscais.value(unidade))
        if (natureza == cfop.trimmed()) return estoque;
    return QStringLiteral("S");
}

QString ImportacaoNfeXml::naturezaOperacao(Contexto& c, int linha, const QString& cfop) {
    auto& ctx = c;
    try {
        if (!ctx.numeroHostLido) {
            ctx.numeroHostLido = true;
            const QString chave = c.unidade + c.emissao;
            if (!m_numerosHost.contains(chave))
                m_numerosHost.insert(chave, gBancoDados()
                                                .scalar(QStringLiteral(
                                                            "SELECT MIN(ANFCD_NUM_NOTA) FROM VNDANFCD WHERE "
                                                            "ANFCD_EMPRESA = ? AND ANFCD_UNIDADE = ? AND "
                                                            "ANFCD_TIPO_NOTA = 'S' AND ANFCD_DATA_EMISSAO >= ?"),
                                                        {gSessao().gCodigoEmp, c.unidade, aaaammdd(c.emissao)})
                                                .toString());
            ctx.numeroHostBase = m_numerosHost.value(chave);
        }
        if (ctx.numeroHostBase.isEmpty()) return cfop;
        if (!ctx.linhasHostLidas) {
            // The host note's lines, read once for the whole note.
            ctx.linhasHostLidas = true;
            const QString numeroHost = ctx.numeroHostBase.left(1) + c.numero.right(9);
            forEachRow(gBancoDados(),
                       QStringLiteral("SELECT ANFLN_LINHA_NOTA, ANFLN_COD_FISCAL FROM VNDANFLN WHERE ANFLN_EMPRESA = ? "
                                      "AND ANFLN_UNIDADE = ? AND ANFLN_TIPO_NOTA = 'S' AND ANFLN_NUM_NOTA = ?"),
                       {gSessao().gCodigoEmp, c.unidade, numeroHost}, [&](const QSqlQuery& q) {
                           if (!ctx.naturezasHost.contains(q.value(0).toString()) && !q.value(1).isNull())
                               ctx.naturezasHost.insert(q.value(0).toString(), q.value(1).toString());
                       });
        }
        return ctx.naturezasHost.value(ZerosEsquerda(QString::number(linha), 2), cfop);
    } catch (const DatabaseError& e) {
        if (e.kind() == DbErrorKind::Lost) throw;  // the run stops, told once
        reportDatabaseError(m_janela, e, kErrorsGoOn,
                            QStringLiteral("Erro obtendo dados da codificação fiscal: ") + cfop +
                                QStringLiteral(" na Empresa\\Unidade: ") + gSessao().gCodigoEmp + QLatin1Char('\\') +
                                c.unidade.trimmed());
        return cfop;
    }
}

void ImportacaoNfeXml::gravaNotaXml(const NotaMercadoria& nota, const QString& numero) {
    const qint64 esta = m_primeiro + qint64(m_arquivos.size()) - 1;
    const auto termina = [this, esta](Desfecho d, const Mensagem& m) {
        if (Arquivo* a = arquivo(esta)) {
            a->mensagens << m;
            a->mensagens.last().veredito = true;
            a->desfecho = d;
        }
    };
    const bool noRelatorio = relatorio && (!imprimindo || imprimindo());
    // Written with its unit's others, or alone when taken again after its unit failed. Nothing
    // of a note not written is stored and the old one (if any) stays whole.
    m_importacao.gravaAdiante(
        [this, nota] {
            GoodsNoteGateway notas(gBancoDados());
            if (m_juntas.juntando()) {
                notas.junta(nota, m_juntas, &m_naturezasUnidade);
                return;
            }
            m_naturezasUnidade = m_naturezas;
            notas.substitui(nota, nullptr, &m_naturezasUnidade);
        },
        [this, termina, numero, noRelatorio] {
            m_naturezas = m_naturezasUnidade;
            termina(Desfecho::Importado,
                    {QStringLiteral("Nota Fiscal: ") + numero + QStringLiteral(" incluída com sucesso"),
                     QStringLiteral("Certo"), QStringLiteral(" Nota Fiscal: ") + numero + QStringLiteral(" incluída com sucesso"),
                     noRelatorio});
        },
        [this, termina, numero, noRelatorio](const DatabaseError& e) {
            // The cause is told with the others at the end of the run.
            m_falhas << docs::falhaGravacao(QStringLiteral("Nota Fiscal ") + numero, e);
            const QString texto = QStringLiteral("Erro no processamento de importação da Nota Fiscal: ") + numero;
            termina(Desfecho::NaoGravado, {texto, QStringLiteral("Mensagem"), texto, noRelatorio});
        });
}

}  // namespace vexqz
