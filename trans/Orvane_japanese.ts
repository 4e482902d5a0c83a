<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>default</name>
    <message>
        <source>Chinese</source>
        <translation>中国語</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英語</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>ドイツ語</translation>
    </message>
    <message>
        <source>Francais</source>
        <translation>フランス語</translation>
    </message>
    <message>
        <source>Espanol</source>
        <translation>スペイン語</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>韓国語</translation>
    </message>
    <message>
        <source>metric unit</source>
        <translation>メートル法</translation>
    </message>
    <message>
        <source>english unit</source>
        <translation>ヤード・ポンド法</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>不明</translation>
    </message>
</context>
</TS>
