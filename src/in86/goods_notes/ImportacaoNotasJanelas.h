#pragma once
// The windows of the goods-note imports: from the host tables (frmMovQZFISNFPMIer,
// frmMovQZFISNFTMIer, frmMovQZFISNFPiIer, frmMovQZFISNFTiIer: a unit and a range of emission
// or entry dates, "&Importar" enabled by an accepted final date, the rows not imported listed
// with their reason), the same window for the complements (frmMovQZFISNFPiIerPC,
// frmMovQZFISNFPiIerPCe, frmMovQZFISNFTiIerPCe, frmMovQZFISNFPMRsIer, frmMovQZFISNFPMReIer,
// frmMovQZFISNFTMReIer), and from text files (frmMovQZFISNFPMItx, frmMovQZFISNFTMItx,
// frmMovQZFISNFPIItx, frmMovQZFISNFTiItx). The chooser of each register opens them.
#include <QDate>
#include <functional>

#include "in86/auxiliary/ImportacaoHostAuxiliar.h"
#include "in86/frame/ImportacaoTextoIN86.h"
#include "frame/ImportWindow.h"

class QListWidget;

namespace vexqz {

// What a host import of notes tells when the period has no notes, or no note lines, to import.
extern const QString kSemNotasImportar;
extern const QString kSemLinhasImportar;

class JanelaImportacaoNotasHost : public ImportWindow {
    Q_OBJECT
public:
    // Runs the import of the unit between the dates (YYYYMMDD) and lists what it did.
    using Execucao = std::function<void(JanelaImportacaoNotasHost*, const QString& unidade, const QString& inicial,
                                        const QString& final)>;
    struct Config {
        QString nome, titulo;
        QString cabecalhoDatas;  // "Data de Emissão" or "Data de Entrada"
        QString palavraData;     // "emissão" or "entrada", in the hints and messages
        QString dicaImportar;
        Execucao execucao;
    };
    explicit JanelaImportacaoNotasHost(Config config, QWidget* parent = nullptr);

    bool validaUnidade();
    bool validaInicial();
    bool validaFinal();
    // The three checks again, without moving the focus; the first failure stops.
    bool ValidaParametros();
    void importar();
    void limpar();
    QListWidget* ocorrencias() const { return m_lista; }
    // Lists a pass; a pass that read nothing shows semRegistros instead. False when a row held
    // by another station stopped the run.
    bool listaPassagem(const QString& etapa, const in86::ResultadoImportacaoHost& r, const QString& semRegistros);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A date field's date as YYYYMMDD (empty when its digits make none).
    QString data(const QString& nome) const;

private:
    bool falha(QWidget* campo, const QString& mensagem);

    Config m_config;
    bool m_validacao = false;
    QLabel* m_nome = nullptr;
    QListWidget* m_lista = nullptr;
};

QWidget* novoFrmMovQZFISNFPMIer();
QWidget* novoFrmMovQZFISNFTMIer();
QWidget* novoFrmMovQZFISNFPiIer();
QWidget* novoFrmMovQZFISNFTiIer();

// The complements' host imports (no text import: the chooser says so).
QWidget* novoFrmMovQZFISNFPiIerPC();
QWidget* novoFrmMovQZFISNFPiIerPCe();
QWidget* novoFrmMovQZFISNFTiIerPCe();
QWidget* novoFrmMovQZFISNFPMRsIer();
QWidget* novoFrmMovQZFISNFPMReIer();
QWidget* novoFrmMovQZFISNFTMReIer();

QWidget* novoFrmMovQZFISNFPMItx();
QWidget* novoFrmMovQZFISNFTMItx();
QWidget* novoFrmMovQZFISNFPIItx();
QWidget* novoFrmMovQZFISNFTiItx();

// Registers the fourteen windows with the import chooser.
void registraImportacoesNotas();

}  // namespace vexqz
