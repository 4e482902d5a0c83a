<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>BaseWidget</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>printer is busy</source>
        <translation>プリンターは使用中です</translation>
    </message>
</context>
<context>
    <name>LanguageWidget</name>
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
        <source>Language</source>
        <translation>言語</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Serial No Response, Recovering</source>
        <translation>シリアル通信の応答がありません。復旧中</translation>
    </message>
    <message>
        <source>File transferring</source>
        <translation>ファイル転送中</translation>
    </message>
    <message>
        <source>Transferring file</source>
        <translation>ファイル転送中</translation>
    </message>
    <message>
        <source>, Please waiting...</source>
        <translation>、お待ちください...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>File Error</source>
        <translation>ファイルエラー</translation>
    </message>
    <message>
        <source>Insufficient memory space, please delete some models, pictures and other files</source>
        <translation>空き容量が不足しています。モデルや画像などのファイルを削除してください</translation>
    </message>
    <message>
        <source>Serial Abnormal. Recovering...</source>
        <translation>シリアル通信に異常があります。復旧中...</translation>
    </message>
    <message>
        <source>ch341-uart converter now disconnected,please contact after-sales team</source>
        <translation>CH341 UART変換器が切断されました。アフターサービスにお問い合わせください</translation>
    </message>
    <message>
        <source>The serial has been restored</source>
        <translation>シリアル通信が復旧しました</translation>
    </message>
    <message>
        <source>Restore failure, Please contact the after-sales service.</source>
        <translation>復旧に失敗しました。アフターサービスにお問い合わせください。</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>お知らせ</translation>
    </message>
    <message>
        <source>Extruder</source>
        <translation>エクストルーダー</translation>
    </message>
    <message>
        <source>Platform</source>
        <translation>プラットフォーム</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>heating time out! auto stop</source>
        <translation>の加熱がタイムアウトしました！自動停止しました</translation>
    </message>
    <message>
        <source>Power failure during last build! Do you want to continue printing?</source>
        <translation>前回の印刷中に停電しました！印刷を再開しますか？</translation>
    </message>
    <message>
        <source>The leveling data is abnormal, check the sensor and calibrate the sensor again or turn off the automatic leveling</source>
        <translation>レベリングデータが異常です。センサーを確認して再校正するか、自動レベリングをオフにしてください</translation>
    </message>
    <message>
        <source>Automatic shutdown after 300s</source>
        <translation>300秒後に自動で電源を切ります</translation>
    </message>
    <message>
        <source>Printing finished, time used</source>
        <translation>印刷完了、所要時間</translation>
    </message>
    <message>
        <source>Continue printing or not?</source>
        <translation>印刷を続けますか？</translation>
    </message>
    <message>
        <source>Please confirm that the platform has been cleaned and select to print</source>
        <translation>プラットフォームを清掃したことを確認してから、印刷を選択してください</translation>
    </message>
    <message>
        <source>Printer is printing, please stop!</source>
        <translation>印刷中です。先に停止してください！</translation>
    </message>
    <message>
        <source>shut down</source>
        <translation>電源オフ</translation>
    </message>
    <message>
        <source>Sure to shou down?</source>
        <translation>電源を切りますか？</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>アップグレード</translation>
    </message>
    <message>
        <source>Please lubricate and oil the linear guide rails, screw rods and linear shafts in the X, Y, Z-axis directions, and strictly follow the maintenance tutorial provided by the distributor during maintenance. If not, it will cause irreversible damage due to wear and tear. Maintained or not?</source>
        <translation>X・Y・Z軸方向のリニアガイド、ボールねじ、リニアシャフトに給油して潤滑し、メンテナンスの際は販売店のメンテナンス手順に必ず従ってください。怠ると摩耗により回復できない損傷が生じます。メンテナンスしましたか？</translation>
    </message>
</context>
<context>
    <name>NamedMachineWidget</name>
    <message>
        <source>Machine Name</source>
        <translation>本体名</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>NumKeyboardItem</name>
    <message>
        <source>Invalid IP address.</source>
        <translation>無効なIPアドレスです。</translation>
    </message>
</context>
<context>
    <name>PlaceholderWidget</name>
    <message>
        <source>Printing</source>
        <translation>印刷中</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>造形</translation>
    </message>
    <message>
        <source>Preheat</source>
        <translation>予熱</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>シリアル番号</translation>
    </message>
    <message>
        <source>Print List</source>
        <translation>印刷リスト</translation>
    </message>
    <message>
        <source>Filament</source>
        <translation>フィラメント</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>ツール</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>プレビュー</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手動操作</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>アップデート</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Printer Info</source>
        <translation>プリンター情報</translation>
    </message>
    <message>
        <source>About</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>クラウド</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>ステータス</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>メンテナンス</translation>
    </message>
    <message>
        <source>Save Log</source>
        <translation>ログ保存</translation>
    </message>
    <message>
        <source>Platform</source>
        <translation>プラットフォーム</translation>
    </message>
    <message>
        <source>Hotspot</source>
        <translation>アクセスポイント</translation>
    </message>
    <message>
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation>有線LAN</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>キャリブレーション</translation>
    </message>
    <message>
        <source>Manual Calibration</source>
        <translation>手動キャリブレーション</translation>
    </message>
    <message>
        <source>Auto Level</source>
        <translation>自動レベリング</translation>
    </message>
    <message>
        <source>Level Pattern</source>
        <translation>レベリングパターン</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>原点復帰</translation>
    </message>
    <message>
        <source>Nozzle Clean</source>
        <translation>ノズル清掃</translation>
    </message>
    <message>
        <source>Air Filter</source>
        <translation>エアフィルター</translation>
    </message>
    <message>
        <source>Box Temperature</source>
        <translation>庫内温度</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>明るさ</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>ライト</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>カメラ</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>写真</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>動画</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>間隔</translation>
    </message>
    <message>
        <source>Machine Name</source>
        <translation>本体名</translation>
    </message>
</context>
<context>
    <name>PopupItem</name>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>Update Log:</source>
        <translation>更新内容：</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>現在</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>次へ</translation>
    </message>
</context>
<context>
    <name>SettingWidget</name>
    <message>
        <source>Machine Name</source>
        <translation>本体名</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Air Filter</source>
        <translation>エアフィルター</translation>
    </message>
    <message>
        <source>Pl-Heat Preservation</source>
        <translation>ベッド保温</translation>
    </message>
    <message>
        <source>Box Light</source>
        <translation>庫内ライト</translation>
    </message>
    <message>
        <source>Filament Check</source>
        <translation>フィラメント検出</translation>
    </message>
    <message>
        <source>Power Off Continue</source>
        <translation>停電後の印刷再開</translation>
    </message>
    <message>
        <source>Auto Shut Down</source>
        <translation>自動電源オフ</translation>
    </message>
    <message>
        <source>brightness Settings</source>
        <translation>明るさ設定</translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>工場出荷時に戻す</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>printer is busy</source>
        <translation>プリンターは使用中です</translation>
    </message>
    <message>
        <source>tip</source>
        <translation>お知らせ</translation>
    </message>
    <message>
        <source>Sure print compelete shot down?</source>
        <translation>印刷完了後に電源を切りますか？</translation>
    </message>
    <message>
        <source>Whether to restore factory Settings</source>
        <translation>工場出荷時の設定に戻しますか？</translation>
    </message>
</context>
<context>
    <name>StatusWidget</name>
    <message>
        <source>Status</source>
        <translation>ステータス</translation>
    </message>
    <message>
        <source>UnLoad</source>
        <translation>フィラメントなし</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>フィラメントあり</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Off </source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
</context>
<context>
    <name>ToolWidget</name>
    <message>
        <source>Level and Calibration</source>
        <translation>レベリングと校正</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>原点復帰</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手動操作</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>ネットワーク</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>クラウド</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>カメラ</translation>
    </message>
    <message>
        <source>About</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>status</source>
        <translation>ステータス</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>メンテナンス</translation>
    </message>
    <message>
        <source>upgrade</source>
        <translation>アップグレード</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>ツール</translation>
    </message>
</context>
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
<context>
    <name>AboutWidget</name>
    <message>
        <source>Machine Type:</source>
        <translation>機種：</translation>
    </message>
    <message>
        <source>Machine Name:</source>
        <translation>機器名：</translation>
    </message>
    <message>
        <source>Software Version:</source>
        <translation>ソフトウェア：</translation>
    </message>
    <message>
        <source>Firmware Version:</source>
        <translation>ファームウェア：</translation>
    </message>
    <message>
        <source>Update Time:</source>
        <translation>更新日：</translation>
    </message>
    <message>
        <source>Build Volume:</source>
        <translation>造形サイズ：</translation>
    </message>
    <message>
        <source>Usage Counter:</source>
        <translation>使用時間：</translation>
    </message>
    <message>
        <source>Extruder Number:</source>
        <translation>エクストルーダー数：</translation>
    </message>
    <message>
        <source>Serial Number:</source>
        <translation>シリアル番号：</translation>
    </message>
    <message>
        <source>Ethernet IP:</source>
        <translation>有線IP：</translation>
    </message>
    <message>
        <source>WiFi IP:</source>
        <translation>WiFi IP：</translation>
    </message>
    <message>
        <source>Registration Code:</source>
        <translation>登録コード：</translation>
    </message>
    <message>
        <source>Polar Code:</source>
        <translation>Polarコード：</translation>
    </message>
    <message>
        <source>Filament Used:</source>
        <translation>使用フィラメント：</translation>
    </message>
    <message>
        <source>Ethernet MAC:</source>
        <translation>有線MAC：</translation>
    </message>
    <message>
        <source>About</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>h</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
</context>
<context>
    <name>AirFilterWidget</name>
    <message>
        <source>Air Filter</source>
        <translation>エアフィルター</translation>
    </message>
    <message>
        <source>Open the air filter button, and the filter will be turned on after printing</source>
        <translation>スイッチをオンにすると、印刷終了後にフィルターが作動します</translation>
    </message>
    <message>
        <source>Manual Filtering</source>
        <translation>手動フィルター</translation>
    </message>
    <message>
        <source>Click the Filter button to manually start the filter, and the filter will stop automatically after completion</source>
        <translation>「フィルター」ボタンを押すと手動でフィルターが作動し、完了後に自動で停止します</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>フィルター</translation>
    </message>
    <message>
        <source>Filtering...</source>
        <translation>フィルター作動中...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>remain Time:</source>
        <translation>残り時間：</translation>
    </message>
</context>
<context>
    <name>BoxLightWidget</name>
    <message>
        <source>Box Light</source>
        <translation>庫内ライト</translation>
    </message>
</context>
<context>
    <name>BoxTemperatureWidget</name>
    <message>
        <source>Platform Preservation</source>
        <translation>プラットフォーム保温</translation>
    </message>
    <message>
        <source>Platform insulation duration (min): duration of platform insulation after printing</source>
        <translation>プラットフォーム保温時間（分）：印刷終了後にプラットフォームを温めておく時間</translation>
    </message>
</context>
<context>
    <name>BrightnessWidget</name>
    <message>
        <source>Brightness</source>
        <translation>明るさ</translation>
    </message>
</context>
<context>
    <name>CheckUpdate</name>
    <message>
        <source>Unable to check the update, please check the network</source>
        <translation>アップデートを確認できません。ネットワークを確認してください</translation>
    </message>
    <message>
        <source>All packages are lastest versions!</source>
        <translation>すべてのパッケージは最新バージョンです！</translation>
    </message>
    <message>
        <source>Download error</source>
        <translation>ダウンロードエラー</translation>
    </message>
    <message>
        <source>Downing</source>
        <translation>ダウンロード中</translation>
    </message>
    <message>
        <source>New version detected, do you want to upgrade?</source>
        <translation>新しいバージョンがあります。アップデートしますか？</translation>
    </message>
    <message>
        <source>Updating, do not power off!</source>
        <translation>アップデート中です。電源を切らないでください！</translation>
    </message>
    <message>
        <source>Update completed, the device will be restarts</source>
        <translation>アップデート完了。デバイスを再起動します</translation>
    </message>
    <message>
        <source>update failed!, please try again!</source>
        <translation>アップデートに失敗しました。もう一度お試しください！</translation>
    </message>
    <message>
        <source>Update failed!</source>
        <translation>アップデートに失敗しました！</translation>
    </message>
</context>
<context>
    <name>UpdateWidget</name>
    <message>
        <source>Update</source>
        <translation>アップデート</translation>
    </message>
    <message>
        <source>checking,please wait...</source>
        <translation>確認中です。お待ちください...</translation>
    </message>
    <message>
        <source>Unable to check the update, please check the network</source>
        <translation>アップデートを確認できません。ネットワークを確認してください</translation>
    </message>
</context>
</TS>
