#pragma once
// The EFD-Contribuições writer: blocks 0, A, C, D, F, M, P (up to 03/2025), 1 and 9 of one
// company and period, written line by line through the file-writer kit (a temporary file beside the
// chosen one, which takes the chosen name only when the whole file was written). What the
// file holds is decided by the parameters (the window's fields) and by a layout profile.
#include <QHash>
#include <QString>
#include <functional>
#include <QVariant>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "files/ArquivoSaida.h"
#include "sped/generator/FontesSped.h"
#include "sped/generator/LayoutSped.h"
#include "sped/generator/LinhaSped.h"

namespace vexqz {

class CursorSped;
class AntecipacoesSped;

// What the window hands the writer (its fields and the codes its option groups hold).
struct ParametrosSped {
    QString empresa;                 // gCodigoEmp
    QString dataInicial;             // DDMMYYYY
    QString dataFinal;               // DDMMYYYY
    bool retificadora = false;
    QString recibo;                  // blank-padded to 41
    QString contador;                // participant code, blank-padded to 14
    int indSitEsp = 9;               // 0..4, 9 = none
    QString indNatPJ = QStringLiteral("00");
    int indAtiv = 0;
    int codIncTrib = 0;              // 0 = not chosen
    int codTipoCont = 0;
    int indAproCred = 0;
    int tipoApuracao = 0;            // 1, 2, 9; 0 = not chosen
    QString rbTribMI, rbNaoTribMI, rbTribExp, rbCumulativa, rbTotal;  // window texts ("##,###,##0.00")
    QString dialeto;                 // gDialetoSQL
};

// A run that cannot produce a complete file; the text says what failed.
class ErroGeracaoSped : public std::runtime_error {
public:
    explicit ErroGeracaoSped(const QString& texto) : std::runtime_error(texto.toStdString()), m_texto(texto) {}
    QString texto() const { return m_texto; }

private:
    QString m_texto;
};

// The name actually written for a chosen path: in the file name (never in a folder), the
// text up to the first "." and at most three characters after it.
QString NomeArquivoSped(const QString& caminho);

class GeradorSped {
public:
    explicit GeradorSped(ParametrosSped parametros, const LayoutSped& layout = LayoutSped::ate202503());
    ~GeradorSped();

    // Progress for the window: each block's status text, the block and line counts.
    std::function<void(const Progresso&)> aoProgredir;

    // Writes the whole file under `caminho` (the name as NomeArquivoSped gives it). Throws
    // DatabaseError or ErroGeracaoSped; the chosen name is then left as it was before.
    // Answers the number of lines written.
    qint64 gera(const QString& caminho);

    // The block being written (for failure messages): "0", "A", ... "9".
    QString blocoAtual() const { return m_blocoAtual; }
    // The line counters of the last run.
    const ContadorRegistros& contadores() const { return m_contadores; }
    // Characters the ISO-8859-1 file could not hold and that were replaced.
    int caracteresSubstituidos() const { return m_substituidos; }

private:
    bool consolidada() const { return m_p.tipoApuracao == 1 || m_p.tipoApuracao == 2; }
    bool detalhada() const { return m_p.tipoApuracao == 9; }

    void removeUsados();
    void terminaFalha();
    qint64 contagem(const QString& registro) const;
    void iniciaBloco(const QString& bloco, const QString& texto);
    void escreve(const LinhaSped& linha);
    void abreBloco(const QString& bloco, bool comDados);
    void fechaBloco(const QString& bloco);

    // The establishments a block lists: code and CNPJ.
    using ListaUnidades = std::vector<std::pair<QString, QVariant>>;
    static ListaUnidades unidadesDe(const ConsultaSped& fonte);
    // On a server, the documents and lines of the first establishments of blocks A and C are
    // sent at the start, so the server sorts them while blocks 0 and A are written; each
    // establishment sends the next one's as it begins.
    void antecipaLeituras();
    void antecipaUnidade(bool blocoC, std::size_t indice);

    void bloco0();
    void GeraAberturaBloco0(CursorSped& empresa);
    void blocoA();
    void blocoC();
    void blocoD();
    void GeraD100(const QString& unidade);
    void GeraD500(const QString& unidade);
    void blocoF();
    void blocoM();
    void GeraBlocoM(const QString& contribuicao);
    void blocoP();
    void GeraBlocoP();
    void bloco1();
    void GeraBloco9();

    QString IndRegCum() const;
    // A participant's CNPJ or CPF as the file writes it: by its length, zero-filled;
    // none for a blank or all-zero number.
    static void documentoParticipante(const QVariant& cnpjCpf, QString& cnpj, QString& cpf);
    QString municipio(const QVariant& uf, const QVariant& nome);
    QString pais(const QVariant& pais);
    QString cancelado(const QVariant& situacao);
    bool documentoRegular(const QVariant& situacao);

    ParametrosSped m_p;
    const LayoutSped& m_layout;
    FontesSped m_fontes;
    std::unique_ptr<ArquivoSaida> m_arquivo;
    ContadorRegistros m_contadores;
    QString m_blocoAtual;
    int m_substituidos = 0;
    QHash<QString, QString> m_municipios;
    QHash<QString, QString> m_paises;
    QHash<QString, QString> m_situacoes;
    std::unique_ptr<AntecipacoesSped> m_antecipadas;
    std::optional<ListaUnidades> m_unidadesA, m_unidadesC;  // read at the start when sent ahead
};

}  // namespace vexqz
