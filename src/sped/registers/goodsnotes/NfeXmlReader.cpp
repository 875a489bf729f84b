#include "sped/registers/goodsnotes/NfeXmlReader.h"

#include <QXmlStreamReader>
#include <array>
#include <iterator>
#include <string_view>
#include <vector>

namespace vexqz {

namespace {

// The elements whose place the reader looks at. Every other element is Outro: only its text
// (when it is a leaf) and its name, read again at its end, are needed.
enum class Elemento : unsigned char {
    Outro, NfeProc, Nfe, InfNfe, Det, ProcRef, Dup, Cobr, Emit, Dest, Pag, Transp, Ide, IcmsTot, InfProt,
    NProc, IndProc, IndPag,
    // The tax groups of an item whose values the import reads; each tag of a group is read
    // within it only ("vPIS" of PIS is not the "vPIS" of PISST).
    Prod, Icms, Ipi, Pis, PisSt, Cofins, CofinsSt,
};

struct NomeElemento {
    QLatin1String nome;
    Elemento elemento;
};

constexpr NomeElemento kNomes[] = {
    {QLatin1String("nfeProc"), Elemento::NfeProc}, {QLatin1String("NFe"), Elemento::Nfe},
    {QLatin1String("infNFe"), Elemento::InfNfe},   {QLatin1String("det"), Elemento::Det},
    {QLatin1String("procRef"), Elemento::ProcRef}, {QLatin1String("dup"), Elemento::Dup},
    {QLatin1String("cobr"), Elemento::Cobr},       {QLatin1String("emit"), Elemento::Emit},
    {QLatin1String("dest"), Elemento::Dest},       {QLatin1String("pag"), Elemento::Pag},
    {QLatin1String("transp"), Elemento::Transp},   {QLatin1String("ide"), Elemento::Ide},
    {QLatin1String("ICMSTot"), Elemento::IcmsTot}, {QLatin1String("infProt"), Elemento::InfProt},
    {QLatin1String("nProc"), Elemento::NProc},     {QLatin1String("indProc"), Elemento::IndProc},
    {QLatin1String("indPag"), Elemento::IndPag},   {QLatin1String("prod"), Elemento::Prod},
    {QLatin1String("ICMS"), Elemento::Icms},       {QLatin1String("IPI"), Elemento::Ipi},
    {QLatin1String("PIS"), Elemento::Pis},         {QLatin1String("PISST"), Elemento::PisSt},
    {QLatin1String("COFINS"), Elemento::Cofins},   {QLatin1String("COFINSST"), Elemento::CofinsSt},
};

// Read once per element: a comparison by name without building a string of it.
template <typename Nome>
Elemento elementoDe(Nome nome) {
    // Length and first letter first: most names differ there, without a call to compare them.
    for (const NomeElemento& n : kNomes)
        if (nome.size() == n.nome.size() && nome.at(0) == n.nome.at(0) && nome == n.nome) return n.elemento;
    return Elemento::Outro;
}

bool grupoItem(Elemento e) { return e >= Elemento::Prod; }

// "grupo/", the start of the keys of a group's values, built once for every element.
const QString& prefixo(Elemento e) {
    static const auto prefixos = [] {
        std::array<QString, std::size(kNomes) + 1> p;
        for (const NomeElemento& n : kNomes) p[std::size_t(n.elemento)] = n.nome + QLatin1Char('/');
        return p;
    }();
    return prefixos[std::size_t(e)];
}

struct Nivel {
    Elemento elemento = Elemento::Outro;
    bool temFilho = false;
    QString texto;
};

template <typename Nome>
void guarda(QHash<QString, QString>& h, const QString& prefixo, Nome nome, const QString& valor) {
    QString chave;
    chave.reserve(prefixo.size() + nome.size());
    chave.append(prefixo).append(nome);
    // The first occurrence is kept: one look-up, a new entry only when there was none.
    const qsizetype antes = h.size();
    QString& guardado = h[chave];
    if (h.size() != antes) guardado = valor;
}

// What the import takes of a document, gathered from a reader's events (elements of the NF-e
// namespace or of none, the texts of leaves); both readers below give it the same events.
class ValueCollector {
public:
    explicit ValueCollector(NfeDocumentoXml& d) : m_d(d) {}

    // An element of another vocabulary (the signature) begins: the reader skips it whole.
    void foreignElement() { markChild(); }
    void start(Elemento e);
    // Where the open element's text goes; nothing once it has a child: text beside a child
    // element is never a value.
    QString* leafText() {
        if (m_profundidade == 0 || m_pilha[m_profundidade - 1].temFilho) return nullptr;
        return &m_pilha[m_profundidade - 1].texto;
    }
    // An element ends; nome is its local name.
    template <typename Nome>
    void end(Nome nome);

private:
    void markChild() {
        if (m_profundidade > 0) m_pilha[m_profundidade - 1].temFilho = true;
    }

    NfeDocumentoXml& m_d;
    // The open elements, root first; the levels' texts are kept for reuse between elements.
    QVector<Nivel> m_pilha;
    qsizetype m_profundidade = 0;
    int m_nivelInfNFe = -1;  // depth of the open infNFe, -1 when none is open
    int m_nivelDet = -1;
    int m_pagsAbertos = 0;
    bool m_raizVista = false;
};

void ValueCollector::start(Elemento e) {
    NfeDocumentoXml& d = m_d;
    if (!m_raizVista) {
        m_raizVista = true;
        d.raizNfe = e == Elemento::NfeProc || e == Elemento::Nfe;
    }
    markChild();
    const Elemento pai = m_profundidade > 0 ? m_pilha[m_profundidade - 1].elemento : Elemento::Outro;
    const bool naNota = m_nivelInfNFe >= 0;
    if (e == Elemento::InfNfe && !naNota && d.raizNfe) {
        d.temInfNFe = true;
        m_nivelInfNFe = int(m_profundidade);
    } else if (naNota && m_nivelDet < 0 && e == Elemento::Det) {
        d.itens.append(NfeItemXml{});
        // An item has some twenty values: room for them at once, not grown step by step.
        d.itens.last().valores.reserve(32);
        m_nivelDet = int(m_profundidade);
    } else if (!naNota && e == Elemento::Det) {
        ++d.detForaDaNota;
    } else if (naNota && e == Elemento::ProcRef) {
        d.processos.append(NfeProcessoXml{});
    } else if (naNota && e == Elemento::Dup && pai == Elemento::Cobr) {
        d.temDuplicata = true;
    } else if (naNota && pai == Elemento::InfNfe) {
        if (e == Elemento::Emit) d.temEmit = true;
        else if (e == Elemento::Dest) d.temDest = true;
        else if (e == Elemento::Pag) d.temPag = true;
        else if (e == Elemento::Transp) d.temTransp = true;
    } else if (naNota && pai == Elemento::IcmsTot) {
        d.temTotais = true;
    }
    if (e == Elemento::Pag) ++m_pagsAbertos;
    if (m_profundidade == m_pilha.size()) m_pilha.append(Nivel{});
    Nivel& n = m_pilha[m_profundidade++];
    n.elemento = e;
    n.temFilho = false;
    n.texto.clear();
}

template <typename Nome>
void ValueCollector::end(Nome nome) {
    NfeDocumentoXml& d = m_d;
    if (m_profundidade == 0) return;
    const Nivel& n = m_pilha[--m_profundidade];
    if (n.elemento == Elemento::Pag) --m_pagsAbertos;
    if (m_profundidade == m_nivelDet) m_nivelDet = -1;
    if (m_profundidade == m_nivelInfNFe) m_nivelInfNFe = -1;
    if (n.temFilho || m_profundidade == 0) return;
    const Elemento pai = m_pilha[m_profundidade - 1].elemento;
    if (m_nivelDet >= 0 && !d.itens.isEmpty()) {
        for (qsizetype i = m_profundidade - 1; i > m_nivelDet; --i)
            if (grupoItem(m_pilha[i].elemento)) {
                guarda(d.itens.last().valores, prefixo(m_pilha[i].elemento), nome, n.texto);
                break;
            }
    } else if (m_nivelInfNFe >= 0) {
        if (pai == Elemento::Ide || pai == Elemento::Emit || pai == Elemento::Dest || pai == Elemento::IcmsTot ||
            pai == Elemento::Transp) {
            guarda(d.valores, prefixo(pai), nome, n.texto);
        } else if (n.elemento == Elemento::IndPag && m_pagsAbertos > 0) {
            guarda(d.valores, prefixo(Elemento::Pag), nome, n.texto);
        } else if (pai == Elemento::ProcRef && !d.processos.isEmpty()) {
            NfeProcessoXml& p = d.processos.last();
            if (n.elemento == Elemento::NProc && !p.temNProc) {
                p.nProc = n.texto;
                p.temNProc = true;
            } else if (n.elemento == Elemento::IndProc && !p.temIndProc) {
                p.indProc = n.texto;
                p.temIndProc = true;
            }
        }
    } else if (pai == Elemento::InfProt && d.raizNfe) {
        guarda(d.valores, prefixo(Elemento::InfProt), nome, n.texto);
    }
}

// The direct reading of the documents NF-e systems write: UTF-8 bytes read in place (elements
// and attributes of ASCII names, the predefined entities, character references, namespaces
// declared by xmlns). It answers false as soon as it meets anything else (another encoding,
// CDATA, a comment, a processing instruction, a document type, prefixed attributes, a fault
// of form); the document is then read by Qt's reader, which also words every fault.
class DirectReader {
public:
    DirectReader(const QByteArray& conteudo, ValueCollector& collector)
        : m_p(conteudo.constData()), m_end(conteudo.constData() + conteudo.size()), m_collector(collector) {}
    bool read();

private:
    using Bytes = std::string_view;
    struct Name {
        Bytes prefix, local, full;
    };
    struct OpenElement {
        Bytes name;
        qsizetype declarationsBefore;  // m_declarations.size() before the element's own
    };
    struct Declaration {
        Bytes prefix;  // empty: the default namespace
        Bytes uri;
    };

    static bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    static bool nameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
    static bool nameChar(char c) { return nameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }
    static QLatin1StringView latin1(Bytes b) { return QLatin1StringView(b.data(), qsizetype(b.size())); }

    bool skipBlanks() {
        const char* before = m_p;
        while (m_p < m_end && blank(*m_p)) ++m_p;
        return m_p != before;
    }
    bool follows(Bytes text) const { return Bytes(m_p, std::size_t(m_end - m_p)).substr(0, text.size()) == text; }
    const char* localNameEnd(const char* p) const {
        if (p == m_end || !nameStart(*p)) return nullptr;
        for (++p; p < m_end && nameChar(*p);) ++p;
        return p;
    }
    bool name(Name& n);
    bool quotedValue(Bytes& value);
    bool declaration();
    bool startTag();
    bool closeElement();
    bool text();
    bool reference(QString* target);
    // The length of the UTF-8 sequence at p, 0 when it is no character an XML document may hold.
    qsizetype utf8Char(const char* p) const;

    const char* m_p;
    const char* const m_end;
    ValueCollector& m_collector;
    std::vector<OpenElement> m_open;
    std::vector<Declaration> m_declarations;
    std::size_t m_skipping = 0;  // depth of the open element of another vocabulary, 0 when none
    bool m_rootRead = false;
};

bool DirectReader::name(Name& n) {
    const char* a = m_p;
    const char* b = localNameEnd(a);
    if (!b) return false;
    if (b < m_end && *b == ':') {
        const char* c = localNameEnd(b + 1);
        if (!c) return false;
        n.prefix = Bytes(a, std::size_t(b - a));
        n.local = Bytes(b + 1, std::size_t(c - b - 1));
        m_p = c;
    } else {
        n.prefix = {};
        n.local = Bytes(a, std::size_t(b - a));
        m_p = b;
    }
    n.full = Bytes(a, std::size_t(m_p - a));
    return true;
}

bool DirectReader::quotedValue(Bytes& value) {
    if (m_p == m_end || (*m_p != '"' && *m_p != '\'')) return false;
    const char quote = *m_p++;
    const char* begin = m_p;
    while (m_p < m_end && *m_p != quote) {
        const auto c = static_cast<unsigned char>(*m_p);
        // Entities and line ends in a value are normalised by the reader: left to Qt's.
        if (c == '<' || c == '&' || c < 0x20) return false;
        if (c < 0x80) {
            ++m_p;
        } else {
            const qsizetype n = utf8Char(m_p);
            if (n == 0) return false;
            m_p += n;
        }
    }
    if (m_p == m_end) return false;
    value = Bytes(begin, std::size_t(m_p - begin));
    ++m_p;
    return true;
}

bool DirectReader::declaration() {
    if (!follows("<?xml")) return true;
    m_p += 5;
    auto pseudoAttribute = [this](Bytes name, Bytes& value) {
        if (!follows(name)) return false;
        m_p += name.size();
        skipBlanks();
        if (m_p == m_end || *m_p != '=') return false;
        ++m_p;
        skipBlanks();
        return quotedValue(value);
    };
    Bytes value;
    if (!skipBlanks() || !pseudoAttribute("version", value) || value != "1.0") return false;
    bool blankBefore = skipBlanks();
    if (blankBefore && follows("encoding")) {
        if (!pseudoAttribute("encoding", value) || value.size() != 5 ||
            QLatin1StringView("UTF-8").compare(latin1(value), Qt::CaseInsensitive) != 0)
            return false;
        blankBefore = skipBlanks();
    }
    if (blankBefore && follows("standalone")) {
        if (!pseudoAttribute("standalone", value) || (value != "yes" && value != "no")) return false;
        skipBlanks();
    }
    if (!follows("?>")) return false;
    m_p += 2;
    return true;
}

bool DirectReader::startTag() {
    ++m_p;  // '<'
    Name n;
    if (!name(n) || n.prefix == "xml" || n.prefix == "xmlns" || n.full == "xmlns") return false;
    const qsizetype declarationsBefore = qsizetype(m_declarations.size());
    std::array<Bytes, 8> attributes;
    std::size_t attributeCount = 0;
    bool empty = false;
    for (;;) {
        const bool blankBefore = skipBlanks();
        if (m_p == m_end) return false;
        if (*m_p == '>') {
            ++m_p;
            break;
        }
        if (*m_p == '/') {
            if (m_p + 1 == m_end || m_p[1] != '>') return false;
            m_p += 2;
            empty = true;
            break;
        }
        Name a;
        if (!blankBefore || !name(a)) return false;
        skipBlanks();
        if (m_p == m_end || *m_p != '=') return false;
        ++m_p;
        skipBlanks();
        Bytes value;
        if (!quotedValue(value)) return false;
        if (attributeCount == attributes.size()) return false;
        for (std::size_t i = 0; i < attributeCount; ++i)
            if (attributes[i] == a.full) return false;
        attributes[attributeCount++] = a.full;
        const bool reserved = value == "http://www.w3.org/XML/1998/namespace" || value == "http://www.w3.org/2000/xmlns/";
        if (a.prefix.empty() && a.local == "xmlns") {
            if (reserved) return false;
            m_declarations.push_back({{}, value});
        } else if (a.prefix == "xmlns") {
            if (reserved || value.empty() || a.local == "xml" || a.local == "xmlns") return false;
            m_declarations.push_back({a.local, value});
        } else if (!a.prefix.empty()) {
            return false;
        }
    }
    // The element's namespace: the nearest declaration of its prefix (none for the default is no namespace).
    Bytes uri;
    bool declared = n.prefix.empty();
    for (auto it = m_declarations.rbegin(); it != m_declarations.rend(); ++it)
        if (it->prefix == n.prefix) {
            uri = it->uri;
            declared = true;
            break;
        }
    if (!declared) return false;
    if (m_open.empty()) {
        if (m_rootRead) return false;
        m_rootRead = true;
    }
    m_open.push_back({n.full, declarationsBefore});
    if (m_skipping == 0) {
        static const QByteArray nfe = kNamespaceNfe.toUtf8();
        if (!uri.empty() && uri != Bytes(nfe.constData(), std::size_t(nfe.size()))) {
            m_collector.foreignElement();
            m_skipping = m_open.size();
        } else {
            m_collector.start(elementoDe(latin1(n.local)));
        }
    }
    return empty ? closeElement() : true;
}

// Ends the innermost open element; its end tag, when it has one, was checked by the caller.
bool DirectReader::closeElement() {
    const OpenElement& a = m_open.back();
    m_declarations.resize(std::size_t(a.declarationsBefore));
    const Bytes fullName = a.name;
    const std::size_t level = m_open.size();
    m_open.pop_back();
    if (m_skipping != 0) {
        if (level == m_skipping) m_skipping = 0;
        return true;
    }
    const std::size_t colon = fullName.find(':');
    m_collector.end(latin1(colon == Bytes::npos ? fullName : fullName.substr(colon + 1)));
    return true;
}

qsizetype DirectReader::utf8Char(const char* p) const {
    const auto b = [p](qsizetype i) { return static_cast<unsigned char>(p[i]); };
    const auto continuation = [&](qsizetype i) { return p + i < m_end && (b(i) & 0xC0) == 0x80; };
    const unsigned char c = b(0);
    // C1 controls, surrogates, non-characters and malformed sequences are left to Qt's reader.
    if (c >= 0xC2 && c <= 0xDF) return continuation(1) && !(c == 0xC2 && b(1) < 0xA0) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!continuation(1) || !continuation(2)) return 0;
        const char32_t u = char32_t(c & 0x0F) << 12 | char32_t(b(1) & 0x3F) << 6 | char32_t(b(2) & 0x3F);
        if (u < 0x800 || (u >= 0xD800 && u <= 0xDFFF) || (u >= 0xFDD0 && u <= 0xFDEF) || u >= 0xFFFE) return 0;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!continuation(1) || !continuation(2) || !continuation(3)) return 0;
        const char32_t u = char32_t(c & 0x07) << 18 | char32_t(b(1) & 0x3F) << 12 | char32_t(b(2) & 0x3F) << 6 |
                           char32_t(b(3) & 0x3F);
        if (u < 0x10000 || u > 0x10FFFF || (u & 0xFFFE) == 0xFFFE) return 0;
        return 4;
    }
    return 0;
}

// One of the predefined entities or a character reference, appended to target (when given).
bool DirectReader::reference(QString* target) {
    const char* begin = m_p + 1;
    const char* end = begin;
    while (end < m_end && end - begin < 12 && *end != ';') ++end;
    if (end == m_end || *end != ';') return false;
    const Bytes name(begin, std::size_t(end - begin));
    char32_t u = 0;
    if (name == "lt") u = '<';
    else if (name == "gt") u = '>';
    else if (name == "amp") u = '&';
    else if (name == "quot") u = '"';
    else if (name == "apos") u = '\'';
    else if (name.size() >= 2 && name[0] == '#') {
        const bool hex = name[1] == 'x';
        const Bytes digits = name.substr(hex ? 2 : 1);
        if (digits.empty() || digits.size() > 7) return false;
        for (const char c : digits) {
            int v = -1;
            if (c >= '0' && c <= '9') v = c - '0';
            else if (hex && c >= 'a' && c <= 'f') v = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F') v = c - 'A' + 10;
            if (v < 0) return false;
            u = u * (hex ? 16 : 10) + char32_t(v);
        }
        const bool allowed = u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF) ||
                               (u >= 0xE000 && u <= 0xFFFD) || (u >= 0x10000 && u <= 0x10FFFF);
        if (!allowed) return false;
    } else {
        return false;
    }
    if (target) {
        const char32_t one[] = {u};
        target->append(QString::fromUcs4(one, 1));
    }
    m_p = end + 1;
    return true;
}

// The text up to the next tag, appended to the open leaf's.
bool DirectReader::text() {
    QString* target = m_skipping == 0 ? m_collector.leafText() : nullptr;
    const char* run = m_p;
    bool ascii = true;
    auto flush = [&] {
        if (target && m_p > run)
            target->append(ascii ? QString(latin1(Bytes(run, std::size_t(m_p - run))))
                                  : QString::fromUtf8(run, m_p - run));
    };
    while (m_p < m_end && *m_p != '<') {
        const auto c = static_cast<unsigned char>(*m_p);
        if (c >= 0x20 && c < 0x80 && c != '&' && c != ']') {
            ++m_p;
        } else if (c >= 0x80) {
            const qsizetype n = utf8Char(m_p);
            if (n == 0) return false;
            m_p += n;
            ascii = false;
        } else if (c == ']') {
            if (follows("]]>")) return false;
            ++m_p;
        } else if (c == '\t' || c == '\n') {
            ++m_p;
        } else if (c == '\r' || c == '&') {
            flush();
            if (c == '\r') {
                // A line end is one "\n", whichever the file used.
                if (target) target->append(QLatin1Char('\n'));
                ++m_p;
                if (m_p < m_end && *m_p == '\n') ++m_p;
            } else if (!reference(target)) {
                return false;
            }
            run = m_p;
            ascii = true;
        } else {
            return false;
        }
    }
    flush();
    return true;
}

bool DirectReader::read() {
    if (!declaration()) return false;
    while (m_p < m_end) {
        if (*m_p != '<') {
            if (m_open.empty()) {
                // Outside the root only blanks.
                if (!blank(*m_p)) return false;
                ++m_p;
            } else if (!text()) {
                return false;
            }
            continue;
        }
        if (m_p + 1 == m_end || m_p[1] == '!' || m_p[1] == '?') return false;
        if (m_p[1] != '/') {
            if (!startTag()) return false;
            continue;
        }
        m_p += 2;
        Name n;
        if (!name(n)) return false;
        skipBlanks();
        if (m_p == m_end || *m_p != '>' || m_open.empty() || m_open.back().name != n.full) return false;
        ++m_p;
        closeElement();
    }
    return m_rootRead && m_open.empty();
}

// The reading by Qt's reader, for the documents the direct reading leaves to it.
void readWithQt(const QByteArray& conteudo, NfeDocumentoXml& d) {
    ValueCollector collector(d);
    QXmlStreamReader xml(conteudo);
    while (!xml.atEnd()) {
        const auto tipo = xml.readNext();
        if (tipo == QXmlStreamReader::StartElement) {
            const QStringView ns = xml.namespaceUri();
            if (!ns.isEmpty() && ns != kNamespaceNfe) {
                collector.foreignElement();
                xml.skipCurrentElement();
                continue;
            }
            collector.start(elementoDe(xml.name()));
        } else if (tipo == QXmlStreamReader::Characters) {
            if (QString* t = collector.leafText()) *t += xml.text();
        } else if (tipo == QXmlStreamReader::EndElement) {
            collector.end(xml.name());
        }
    }
    if (xml.hasError()) {
        d.malformado = true;
        // In the program's words: the parser's own text is English.
        d.erro = QStringLiteral("%1 (linha %2, coluna %3)")
                     .arg(xml.error() == QXmlStreamReader::PrematureEndOfDocumentError
                              ? QStringLiteral("o documento termina antes do fim do XML")
                              : QStringLiteral("o texto não segue a forma do XML"))
                     .arg(xml.lineNumber())
                     .arg(xml.columnNumber());
    }
}

}  // namespace

NfeDocumentoXml leNfeXml(const QByteArray& conteudo) {
    if (!conteudo.isEmpty()) {
        NfeDocumentoXml d;
        d.valores.reserve(64);
        ValueCollector collector(d);
        // Qt's reader costs more than the rest of the import: it reads only the documents the
        // direct reading leaves to it, from their start.
        if (DirectReader(conteudo, collector).read()) return d;
    }
    return readNfeXmlWithQt(conteudo);
}

NfeDocumentoXml readNfeXmlWithQt(const QByteArray& conteudo) {
    NfeDocumentoXml d;
    if (conteudo.isEmpty()) {
        d.vazio = true;
        return d;
    }
    readWithQt(conteudo, d);
    return d;
}

}  // namespace vexqz
