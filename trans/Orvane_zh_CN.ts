<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>default</name>
    <message>
        <source>Chinese</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>English</source>
        <translation>英语</translation>
    </message>
    <message>
        <source>Japanese</source>
        <translation>日语</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>德语</translation>
    </message>
    <message>
        <source>Francais</source>
        <translation>法语</translation>
    </message>
    <message>
        <source>Espanol</source>
        <translation>西班牙语</translation>
    </message>
    <message>
        <source>Korean</source>
        <translation>韩语</translation>
    </message>
    <message>
        <source>metric unit</source>
        <translation>公制单位</translation>
    </message>
    <message>
        <source>english unit</source>
        <translation>英制单位</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>未知</translation>
    </message>
</context>
</TS>
