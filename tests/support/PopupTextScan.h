// The texts the program shows in popups, found in its sources rather than
// listed by hand: every call that shows a popup (the popup manager's
// popupToMainWindow, showPopup and createPopup), and every function that
// hands one of its own parameters on to such a call as the popup's text or
// layout (the window's showNews, a screen's showResult, ...), found in turn
// until no new one turns up. At each call the text argument is read for the
// texts it may carry: tr() and translate() literals in it, in what the
// variables it names were assigned in the same function (or, for a table of
// the file, where it is defined), and in what the functions it calls return. A text given as a plain literal or built at run
// time from data is not found.
#pragma once
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace popupscan {

struct FoundText {
    QString context;  // the translation context: the class whose tr() it is
    QString source;   // the source text as the translation files hold it
    QString layout;   // the PopupType's name (POPUP_MESSAGE, ...)
    QString where;    // file:line of the literal
    bool operator<(const FoundText& o) const
    {
        return std::tie(context, source, layout) < std::tie(o.context, o.source, o.layout);
    }
};

namespace detail {

struct Function {
    QString className;
    QString name;
    QStringList params; // parameter names, in order
    int bodyStart = 0;  // the opening brace
    int bodyEnd = 0;    // the closing brace
};

struct SourceFile {
    QString path;
    QString text; // comments blanked out, offsets kept
    QString code; // the same with the insides of literals blanked too: no word of a text reads as code
    std::vector<Function> functions;
};

// A function that shows its text argument as a popup: which argument is the
// text, which the layout (-1: the layouts are fixed, in `layouts`).
struct Shower {
    int textArg;
    int layoutArg;
    QStringList layouts;
};

inline bool isIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Skips a string or character literal starting at i; returns the index after it.
inline int skipLiteral(const QString& s, int i)
{
    const QChar quote = s[i];
    for (++i; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('\\'))
            ++i;
        else if (s[i] == quote)
            return i + 1;
    }
    return i;
}

inline QString blankComments(const QString& in)
{
    QString s = in;
    for (int i = 0; i < s.size();) {
        if (s[i] == QLatin1Char('"') || s[i] == QLatin1Char('\'')) {
            // A raw string literal is not used in the sources; a digit
            // separator (1'000) is read as a character literal's start only
            // after a non-digit.
            if (s[i] == QLatin1Char('\'') && i > 0 && s[i - 1].isDigit()) {
                ++i;
                continue;
            }
            i = skipLiteral(s, i);
        } else if (s.midRef(i, 2) == QLatin1String("//")) {
            while (i < s.size() && s[i] != QLatin1Char('\n'))
                s[i++] = QLatin1Char(' ');
        } else if (s.midRef(i, 2) == QLatin1String("/*")) {
            const int end = s.indexOf(QLatin1String("*/"), i + 2);
            const int stop = end < 0 ? s.size() : end + 2;
            for (; i < stop; ++i)
                if (s[i] != QLatin1Char('\n'))
                    s[i] = QLatin1Char(' ');
        } else {
            ++i;
        }
    }
    return s;
}

inline QString blankLiterals(const QString& in)
{
    QString s = in;
    for (int i = 0; i < s.size();) {
        if (s[i] == QLatin1Char('"') || (s[i] == QLatin1Char('\'') && !(i > 0 && s[i - 1].isDigit()))) {
            const int end = skipLiteral(s, i);
            for (int j = i + 1; j < end - 1; ++j)
                s[j] = QLatin1Char(' ');
            i = end;
        } else {
            ++i;
        }
    }
    return s;
}

// The index of the bracket that closes the one at `open`, or -1.
inline int closing(const QString& s, int open)
{
    const QChar o = s[open];
    const QChar c = o == QLatin1Char('(') ? QLatin1Char(')') : o == QLatin1Char('{') ? QLatin1Char('}') : QLatin1Char(']');
    int depth = 0;
    for (int i = open; i < s.size();) {
        if (s[i] == QLatin1Char('"') || (s[i] == QLatin1Char('\'') && !(i > 0 && s[i - 1].isDigit()))) {
            i = skipLiteral(s, i);
            continue;
        }
        if (s[i] == o)
            ++depth;
        else if (s[i] == c && --depth == 0)
            return i;
        ++i;
    }
    return -1;
}

// The top-level arguments of a call's parenthesis contents.
inline QStringList splitArgs(const QString& inside)
{
    QStringList args;
    int depth = 0, start = 0;
    for (int i = 0; i < inside.size();) {
        const QChar ch = inside[i];
        if (ch == QLatin1Char('"') || ch == QLatin1Char('\'')) {
            i = skipLiteral(inside, i);
            continue;
        }
        if (ch == QLatin1Char('(') || ch == QLatin1Char('{') || ch == QLatin1Char('['))
            ++depth;
        else if (ch == QLatin1Char(')') || ch == QLatin1Char('}') || ch == QLatin1Char(']'))
            --depth;
        else if (ch == QLatin1Char(',') && depth == 0) {
            args << inside.mid(start, i - start).trimmed();
            start = i + 1;
        }
        ++i;
    }
    const QString last = inside.mid(start).trimmed();
    if (!last.isEmpty() || !args.isEmpty())
        args << last;
    return args;
}

// A parameter's name: the last identifier before its default value.
inline QString paramName(QString param)
{
    const int eq = param.indexOf(QLatin1Char('='));
    if (eq >= 0)
        param = param.left(eq);
    param = param.trimmed();
    // A parameter given only its type (int, QString) has no name.
    if (!param.contains(QRegularExpression(QStringLiteral("\\w[\\s*&]+\\w"))))
        return QString();
    int end = param.size();
    int start = end;
    while (start > 0 && isIdentChar(param[start - 1]))
        --start;
    return param.mid(start, end - start);
}

inline void findFunctions(SourceFile& file)
{
    // A definition starts at the beginning of a line: a return type (or
    // none, for a constructor) and a name, possibly qualified, then its
    // parameters, qualifiers or an initializer list, and its body.
    static const QRegularExpression head(QStringLiteral("^(?!\\s)(?:[\\w:<>,*&]+[ \\t]+)*[*&]?((?:\\w+::)*)(~?\\w+)\\s*\\("),
                                         QRegularExpression::MultilineOption);
    static const QSet<QString> notFunctions{"if", "for", "while", "switch", "return", "namespace", "TEST", "TEST_P",
                                            "Q_DECLARE_METATYPE", "Q_OBJECT", "catch", "sizeof", "static_assert"};
    const QString& s = file.code;
    int from = 0;
    for (auto m = head.match(s, from); m.hasMatch(); m = head.match(s, from)) {
        const QString name = m.captured(2);
        const int open = m.capturedEnd() - 1;
        from = m.capturedEnd();
        if (notFunctions.contains(name))
            continue;
        const int close = closing(s, open);
        if (close < 0)
            continue;
        // What may stand between the parameters and the body.
        int i = close + 1;
        static const QRegularExpression between(
            QStringLiteral("\\G(?:\\s|const\\b|override\\b|noexcept\\b|final\\b|->\\s*[\\w:<>*&]+)*"));
        i = between.match(s, i).capturedEnd();
        if (i < s.size() && s[i] == QLatin1Char(':') && (i + 1 >= s.size() || s[i + 1] != QLatin1Char(':'))) {
            // A constructor's initializer list: up to the body's brace, past
            // the initializers' own parentheses and braces.
            ++i;
            while (i < s.size() && s[i] != QLatin1Char('{') && s[i] != QLatin1Char(';')) {
                const int skip = (s[i] == QLatin1Char('(')) ? closing(s, i) : -1;
                if (skip > 0) {
                    i = skip + 1;
                    // An initializer in braces: name{value}.
                    continue;
                }
                if (isIdentChar(s[i]) || s[i].isSpace() || s[i] == QLatin1Char(',') || s[i] == QLatin1Char(':')) {
                    ++i;
                    continue;
                }
                break;
            }
            // name{value} initializers followed by the body: the body is the
            // brace after which no comma follows its closing.
            while (i < s.size() && s[i] == QLatin1Char('{')) {
                const int end = closing(s, i);
                if (end < 0)
                    break;
                int after = end + 1;
                while (after < s.size() && s[after].isSpace())
                    ++after;
                if (after < s.size() && s[after] == QLatin1Char(',')) {
                    i = after + 1;
                    while (i < s.size() && s[i] != QLatin1Char('{'))
                        ++i;
                    continue;
                }
                break;
            }
        }
        if (i >= s.size() || s[i] != QLatin1Char('{'))
            continue;
        const int end = closing(s, i);
        if (end < 0)
            continue;
        Function f;
        QString qualifier = m.captured(1);
        if (qualifier.endsWith(QLatin1String("::")))
            qualifier.chop(2);
        f.className = qualifier.section(QLatin1String("::"), -1);
        f.name = name;
        for (const QString& p : splitArgs(s.mid(open + 1, close - open - 1)))
            f.params << paramName(p);
        f.bodyStart = i;
        f.bodyEnd = end;
        file.functions.push_back(f);
        from = end + 1;
    }
}

inline QString unescape(const QString& literal)
{
    QString out;
    for (int i = 0; i < literal.size(); ++i) {
        if (literal[i] != QLatin1Char('\\') || i + 1 >= literal.size()) {
            out += literal[i];
            continue;
        }
        const QChar e = literal[++i];
        if (e == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (e == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else
            out += e;
    }
    return out;
}

// The text of adjacent string literals ("a" "b"), as the compiler joins them.
inline QString joinLiterals(const QString& literals)
{
    static const QRegularExpression piece(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\""));
    QString out;
    for (auto it = piece.globalMatch(literals); it.hasNext();)
        out += unescape(it.next().captured(1));
    return out;
}

class Scanner {
public:
    explicit Scanner(const QString& sourceDir)
    {
        QDirIterator it(sourceDir + QStringLiteral("/src"), {QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            SourceFile file;
            file.path = f.fileName().mid(sourceDir.size() + 1);
            file.text = blankComments(QString::fromUtf8(f.readAll()));
            file.code = blankLiterals(file.text);
            findFunctions(file);
            m_files.push_back(file);
        }
        m_showers["popupToMainWindow"] = {2, 0, {}};
        m_showers["showPopup"] = {2, 0, {}};
        m_showers["createPopup"] = {2, 0, {}};
    }

    std::set<FoundText> texts()
    {
        std::set<FoundText> found;
        // Each round reads every call of the functions known so far; a
        // function that hands a parameter on joins them for the next.
        for (size_t known = 0; known != m_showers.size();) {
            known = m_showers.size();
            found.clear();
            const std::map<QString, Shower> showers = m_showers;
            for (const auto& entry : showers)
                for (const SourceFile& file : m_files)
                    readCalls(file, entry.first, entry.second, found);
        }
        return found;
    }

    // The functions found to show their text argument, by name.
    QStringList showers() const
    {
        QStringList names;
        for (const auto& e : m_showers)
            names << e.first;
        return names;
    }

private:
    const Function* enclosing(const SourceFile& file, int at) const
    {
        for (const Function& f : file.functions)
            if (f.bodyStart < at && at < f.bodyEnd)
                return &f;
        return nullptr;
    }

    int lineOf(const SourceFile& file, int at) const { return file.text.leftRef(at).count(QLatin1Char('\n')) + 1; }

    void readCalls(const SourceFile& file, const QString& name, const Shower& shower, std::set<FoundText>& found)
    {
        const QRegularExpression call(QStringLiteral("(?<![\\w~])") + name + QStringLiteral("\\s*\\("));
        for (auto it = call.globalMatch(file.code); it.hasNext();) {
            const auto m = it.next();
            const Function* fn = enclosing(file, m.capturedStart());
            if (!fn)
                continue; // a definition or declaration, not a call
            // A signature in SIGNAL()/SLOT() names the function, calls nothing.
            const QString before = file.code.left(m.capturedStart()).right(8).trimmed();
            if (before.endsWith(QLatin1String("SLOT(")) || before.endsWith(QLatin1String("SIGNAL(")))
                continue;
            const int open = m.capturedEnd() - 1;
            const int close = closing(file.code, open);
            if (close < 0)
                continue;
            const QStringList args = splitArgs(file.text.mid(open + 1, close - open - 1));
            if (shower.textArg >= args.size())
                continue;
            QStringList layouts = shower.layouts;
            int layoutParam = -1;
            if (shower.layoutArg >= 0 && shower.layoutArg < args.size()) {
                layouts = layoutsIn(args[shower.layoutArg]);
                const int p = fn->params.indexOf(args[shower.layoutArg]);
                if (p >= 0)
                    layoutParam = p;
            }
            if (layouts.isEmpty() && layoutParam < 0)
                layouts << QStringLiteral("POPUP_MESSAGE");
            // The text may be one of this function's own parameters: its
            // callers then give the text.
            for (int p = 0; p < fn->params.size(); ++p) {
                if (!mentions(args[shower.textArg], fn->params[p]))
                    continue;
                Shower handed{p, layoutParam, layoutParam >= 0 ? QStringList() : layouts};
                if (!m_showers.count(fn->name))
                    m_showers[fn->name] = handed;
                // A slot is called by the signals connected to it.
                for (const QString& signal : signalsTo(fn->name))
                    if (!m_showers.count(signal))
                        m_showers[signal] = handed;
            }
            if (layouts.isEmpty())
                continue; // each caller gives its layout, and its text
            QSet<QString> seen;
            collect(file, *fn, args[shower.textArg], m.capturedStart(), layouts, found, 0, seen);
        }
    }

    // The signals connected to the slot of that name.
    QStringList signalsTo(const QString& slot) const
    {
        const QString name = QRegularExpression::escape(slot);
        const QRegularExpression oldStyle(QStringLiteral("SIGNAL\\(\\s*(\\w+)\\s*\\([^)]*\\)\\s*\\)\\s*,[^;]*?(?:SLOT|SIGNAL)\\(\\s*")
                                          + name + QStringLiteral("\\s*\\("));
        const QRegularExpression newStyle(QStringLiteral("&\\w+::(\\w+)\\s*,[^;]*?&\\w+::") + name
                                          + QStringLiteral("\\b"));
        QStringList names;
        for (const SourceFile& file : m_files)
            for (const QRegularExpression* re : {&oldStyle, &newStyle})
                for (auto it = re->globalMatch(file.text); it.hasNext();)
                    names << it.next().captured(1);
        names.removeDuplicates();
        return names;
    }

    static bool mentions(const QString& expr, const QString& name)
    {
        if (name.isEmpty())
            return false;
        return QRegularExpression(QStringLiteral("(?<![\\w.>:])") + QRegularExpression::escape(name)
                                  + QStringLiteral("(?!\\w)"))
            .match(expr)
            .hasMatch();
    }

    static QStringList layoutsIn(const QString& expr)
    {
        static const QRegularExpression layout(QStringLiteral("\\bPOPUP_[A-Z_]+\\b"));
        QStringList out;
        for (auto it = layout.globalMatch(expr); it.hasNext();)
            out << it.next().captured(0);
        out.removeDuplicates();
        return out;
    }

    // The texts an expression in fn (at `at`) may carry.
    void collect(const SourceFile& file, const Function& fn, const QString& expr, int at, const QStringList& layouts,
                 std::set<FoundText>& found, int depth, QSet<QString>& seen)
    {
        static const QRegularExpression trCall(
            QStringLiteral("(?<![\\w:])(?:(\\w+)::)?tr\\s*\\(\\s*((?:\"(?:[^\"\\\\]|\\\\.)*\"\\s*)+)"));
        static const QRegularExpression translateCall(QStringLiteral(
            "\\b(?:translate|QT_TRANSLATE_NOOP)\\s*\\(\\s*\"([^\"]*)\"\\s*,\\s*((?:\"(?:[^\"\\\\]|\\\\.)*\"\\s*)+)"));
        const int line = lineOf(file, at);
        for (auto it = trCall.globalMatch(expr); it.hasNext();) {
            const auto m = it.next();
            // A qualified tr() (QObject::tr, Other::tr) translates in the named class's context.
            const QString context = m.captured(1).isEmpty() ? fn.className : m.captured(1);
            found.insert({context, joinLiterals(m.captured(2)), QString(), file.path + ":" + QString::number(line)});
        }
        for (auto it = translateCall.globalMatch(expr); it.hasNext();) {
            const auto m = it.next();
            found.insert({m.captured(1), joinLiterals(m.captured(2)), QString(), file.path + ":" + QString::number(line)});
        }
        // The layout goes on every text found here.
        stampLayouts(found, layouts);
        if (depth >= 3)
            return;
        // Variables: what they were assigned in this function.
        static const QRegularExpression ident(QStringLiteral("(?<![\\w.>])([a-zA-Z_]\\w*)(?!\\w)(\\s*\\()?"));
        for (auto it = ident.globalMatch(blankLiterals(expr)); it.hasNext();) {
            const auto m = it.next();
            const QString name = m.captured(1);
            const bool isCall = !m.captured(2).isEmpty();
            if (name == QLatin1String("tr") || name == QLatin1String("translate") || name == QLatin1String("arg")
                || seen.contains(name))
                continue;
            seen.insert(name);
            if (isCall) {
                // A function's result: what it returns.
                static const QRegularExpression returns(QStringLiteral("\\breturn\\b"));
                for (const SourceFile& other : m_files)
                    for (const Function& f : other.functions) {
                        if (f.name != name)
                            continue;
                        const QString body = other.code.mid(f.bodyStart, f.bodyEnd - f.bodyStart);
                        for (auto r = returns.globalMatch(body); r.hasNext();) {
                            const int start = f.bodyStart + r.next().capturedEnd();
                            const int end = statementEnd(other.code, start);
                            collect(other, f, other.text.mid(start, end - start), start, layouts, found, depth + 1,
                                    seen);
                        }
                    }
                continue;
            }
            const QRegularExpression assigned(QStringLiteral("(?<![\\w.>])") + QRegularExpression::escape(name)
                                              + QStringLiteral("\\s*\\+?=(?!=)"));
            const QString body = file.code.mid(fn.bodyStart, at - fn.bodyStart);
            bool local = false;
            for (auto a = assigned.globalMatch(body); a.hasNext();) {
                const auto am = a.next();
                const int start = fn.bodyStart + am.capturedEnd();
                const int end = statementEnd(file.code, start);
                collect(file, fn, file.text.mid(start, end - start), start, layouts, found, depth + 1, seen);
                local = true;
            }
            if (local)
                continue;
            // Not this function's own: a table or constant of the file.
            const QRegularExpression defined(QStringLiteral("(?<![\\w.>])") + QRegularExpression::escape(name)
                                             + QStringLiteral("\\s*(?:\\[[^\\]]*\\]\\s*)?=(?!=)"));
            for (auto d = defined.globalMatch(file.code); d.hasNext();) {
                const auto dm = d.next();
                if (enclosing(file, dm.capturedStart()))
                    continue;
                const int start = dm.capturedEnd();
                const int end = statementEnd(file.code, start);
                collect(file, fn, file.text.mid(start, end - start), start, layouts, found, depth + 1, seen);
            }
        }
    }

    // The end of the statement that starts at `from`: its semicolon at the top level.
    static int statementEnd(const QString& s, int from)
    {
        for (int i = from; i < s.size();) {
            const QChar ch = s[i];
            if (ch == QLatin1Char('"') || ch == QLatin1Char('\'')) {
                i = skipLiteral(s, i);
                continue;
            }
            if (ch == QLatin1Char('(') || ch == QLatin1Char('{') || ch == QLatin1Char('[')) {
                const int end = closing(s, i);
                if (end < 0)
                    return s.size();
                i = end + 1;
                continue;
            }
            if (ch == QLatin1Char(';') || ch == QLatin1Char('}'))
                return i;
            ++i;
        }
        return s.size();
    }

    // Texts just found carry no layout yet: they take the call's.
    static void stampLayouts(std::set<FoundText>& found, const QStringList& layouts)
    {
        std::vector<FoundText> fresh;
        for (auto it = found.begin(); it != found.end();) {
            if (it->layout.isEmpty()) {
                fresh.push_back(*it);
                it = found.erase(it);
            } else {
                ++it;
            }
        }
        for (FoundText t : fresh)
            for (const QString& layout : layouts) {
                t.layout = layout;
                found.insert(t);
            }
    }

    std::vector<SourceFile> m_files;
    std::map<QString, Shower> m_showers;
};

} // namespace detail

// Every popup text of the program under sourceDir.
inline std::set<FoundText> popupTexts(const QString& sourceDir, QStringList* showers = nullptr)
{
    detail::Scanner scanner(sourceDir);
    std::set<FoundText> texts = scanner.texts();
    if (showers)
        *showers = scanner.showers();
    return texts;
}

} // namespace popupscan
