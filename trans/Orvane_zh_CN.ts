<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>BaseWidget</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>printer is busy</source>
        <translation>打印机忙碌中</translation>
    </message>
</context>
<context>
    <name>LanguageWidget</name>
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
        <source>Language</source>
        <translation>语言</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Serial No Response, Recovering</source>
        <translation>串口无响应，正在恢复</translation>
    </message>
    <message>
        <source>File transferring</source>
        <translation>文件传输中</translation>
    </message>
    <message>
        <source>Transferring file</source>
        <translation>正在传输文件</translation>
    </message>
    <message>
        <source>, Please waiting...</source>
        <translation>，请稍候...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>File Error</source>
        <translation>文件错误</translation>
    </message>
    <message>
        <source>Insufficient memory space, please delete some models, pictures and other files</source>
        <translation>存储空间不足，请删除部分模型、图片等文件</translation>
    </message>
    <message>
        <source>Serial Abnormal. Recovering...</source>
        <translation>串口异常，正在恢复...</translation>
    </message>
    <message>
        <source>ch341-uart converter now disconnected,please contact after-sales team</source>
        <translation>CH341串口转换器已断开，请联系售后团队</translation>
    </message>
    <message>
        <source>The serial has been restored</source>
        <translation>串口已恢复</translation>
    </message>
    <message>
        <source>Restore failure, Please contact the after-sales service.</source>
        <translation>恢复失败，请联系售后服务。</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Extruder</source>
        <translation>挤出头</translation>
    </message>
    <message>
        <source>Platform</source>
        <translation>平台</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>heating time out! auto stop</source>
        <translation>加热超时！已自动停止</translation>
    </message>
    <message>
        <source>Power failure during last build! Do you want to continue printing?</source>
        <translation>上次打印时断电！是否继续打印？</translation>
    </message>
    <message>
        <source>The leveling data is abnormal, check the sensor and calibrate the sensor again or turn off the automatic leveling</source>
        <translation>调平数据异常，请检查传感器并重新校准，或关闭自动调平</translation>
    </message>
    <message>
        <source>Automatic shutdown after 300s</source>
        <translation>300秒后自动关机</translation>
    </message>
    <message>
        <source>Printing finished, time used</source>
        <translation>打印完成，用时</translation>
    </message>
    <message>
        <source>Continue printing or not?</source>
        <translation>是否继续打印？</translation>
    </message>
    <message>
        <source>Please confirm that the platform has been cleaned and select to print</source>
        <translation>请确认平台已清理干净，再选择打印</translation>
    </message>
    <message>
        <source>Printer is printing, please stop!</source>
        <translation>打印机正在打印，请先停止！</translation>
    </message>
    <message>
        <source>shut down</source>
        <translation>关机</translation>
    </message>
    <message>
        <source>Sure to shou down?</source>
        <translation>确定关机吗？</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>升级</translation>
    </message>
    <message>
        <source>Please lubricate and oil the linear guide rails, screw rods and linear shafts in the X, Y, Z-axis directions, and strictly follow the maintenance tutorial provided by the distributor during maintenance. If not, it will cause irreversible damage due to wear and tear. Maintained or not?</source>
        <translation>请对X、Y、Z轴方向的直线导轨、丝杆和光轴进行润滑上油，保养时请严格按照经销商提供的保养教程操作，否则会因磨损造成不可逆的损坏。是否已保养？</translation>
    </message>
</context>
<context>
    <name>NamedMachineWidget</name>
    <message>
        <source>Machine Name</source>
        <translation>机器名称</translation>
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
        <translation>无效的IP地址。</translation>
    </message>
</context>
<context>
    <name>PlaceholderWidget</name>
    <message>
        <source>Printing</source>
        <translation>打印中</translation>
    </message>
    <message>
        <source>Build</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>Preheat</source>
        <translation>预热</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>序列号</translation>
    </message>
    <message>
        <source>Print List</source>
        <translation>打印列表</translation>
    </message>
    <message>
        <source>Filament</source>
        <translation>耗材</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Printer Info</source>
        <translation>打印机信息</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>云服务</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>维护</translation>
    </message>
    <message>
        <source>Save Log</source>
        <translation>导出日志</translation>
    </message>
    <message>
        <source>Platform</source>
        <translation>平台</translation>
    </message>
    <message>
        <source>Hotspot</source>
        <translation>热点</translation>
    </message>
    <message>
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation>以太网</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>校准</translation>
    </message>
    <message>
        <source>Manual Calibration</source>
        <translation>手动校准</translation>
    </message>
    <message>
        <source>Auto Level</source>
        <translation>自动调平</translation>
    </message>
    <message>
        <source>Level Pattern</source>
        <translation>调平图案</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>回零</translation>
    </message>
    <message>
        <source>Nozzle Clean</source>
        <translation>喷嘴清理</translation>
    </message>
    <message>
        <source>Air Filter</source>
        <translation>空气过滤</translation>
    </message>
    <message>
        <source>Box Temperature</source>
        <translation>箱体温度</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>照明</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>摄像头</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>间隔</translation>
    </message>
    <message>
        <source>Machine Name</source>
        <translation>机器名称</translation>
    </message>
</context>
<context>
    <name>PopupItem</name>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Update Log:</source>
        <translation>更新日志：</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>当前</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一个</translation>
    </message>
</context>
<context>
    <name>SettingWidget</name>
    <message>
        <source>Machine Name</source>
        <translation>机器名称</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Air Filter</source>
        <translation>空气过滤</translation>
    </message>
    <message>
        <source>Pl-Heat Preservation</source>
        <translation>平台保温</translation>
    </message>
    <message>
        <source>Box Light</source>
        <translation>箱体照明</translation>
    </message>
    <message>
        <source>Filament Check</source>
        <translation>断料检测</translation>
    </message>
    <message>
        <source>Power Off Continue</source>
        <translation>断电续打</translation>
    </message>
    <message>
        <source>Auto Shut Down</source>
        <translation>打印后自动关机</translation>
    </message>
    <message>
        <source>brightness Settings</source>
        <translation>亮度设置</translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>恢复出厂设置</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>开启</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>printer is busy</source>
        <translation>打印机忙碌中</translation>
    </message>
    <message>
        <source>tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Sure print compelete shot down?</source>
        <translation>打印完成后自动关机？</translation>
    </message>
    <message>
        <source>Whether to restore factory Settings</source>
        <translation>是否恢复出厂设置？</translation>
    </message>
</context>
<context>
    <name>StatusWidget</name>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>UnLoad</source>
        <translation>缺料</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>有耗材</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>开启</translation>
    </message>
    <message>
        <source>Off </source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>On</source>
        <translation>开启</translation>
    </message>
</context>
<context>
    <name>ToolWidget</name>
    <message>
        <source>Level and Calibration</source>
        <translation>调平与校准</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>回零</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>网络</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>云服务</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>摄像头</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>维护</translation>
    </message>
    <message>
        <source>upgrade</source>
        <translation>升级</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>工具</translation>
    </message>
</context>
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
<context>
    <name>AboutWidget</name>
    <message>
        <source>Machine Type:</source>
        <translation>机器型号：</translation>
    </message>
    <message>
        <source>Machine Name:</source>
        <translation>机器名称：</translation>
    </message>
    <message>
        <source>Software Version:</source>
        <translation>软件版本：</translation>
    </message>
    <message>
        <source>Firmware Version:</source>
        <translation>固件版本：</translation>
    </message>
    <message>
        <source>Update Time:</source>
        <translation>更新日期：</translation>
    </message>
    <message>
        <source>Build Volume:</source>
        <translation>打印尺寸：</translation>
    </message>
    <message>
        <source>Usage Counter:</source>
        <translation>使用时长：</translation>
    </message>
    <message>
        <source>Extruder Number:</source>
        <translation>喷头数量：</translation>
    </message>
    <message>
        <source>Serial Number:</source>
        <translation>序列号：</translation>
    </message>
    <message>
        <source>Ethernet IP:</source>
        <translation>有线IP：</translation>
    </message>
    <message>
        <source>WiFi IP:</source>
        <translation>WiFi IP：</translation>
    </message>
    <message>
        <source>Registration Code:</source>
        <translation>注册码：</translation>
    </message>
    <message>
        <source>Polar Code:</source>
        <translation>Polar码：</translation>
    </message>
    <message>
        <source>Filament Used:</source>
        <translation>耗材用量：</translation>
    </message>
    <message>
        <source>Ethernet MAC:</source>
        <translation>有线MAC：</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>h</source>
        <translation>小时</translation>
    </message>
    <message>
        <source>m</source>
        <translation>米</translation>
    </message>
</context>
<context>
    <name>AirFilterWidget</name>
    <message>
        <source>Air Filter</source>
        <translation>空气过滤</translation>
    </message>
    <message>
        <source>Open the air filter button, and the filter will be turned on after printing</source>
        <translation>打开空气过滤开关，打印结束后将开启过滤</translation>
    </message>
    <message>
        <source>Manual Filtering</source>
        <translation>手动过滤</translation>
    </message>
    <message>
        <source>Click the Filter button to manually start the filter, and the filter will stop automatically after completion</source>
        <translation>点击过滤按钮手动开启过滤，完成后将自动停止</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>过滤</translation>
    </message>
    <message>
        <source>Filtering...</source>
        <translation>正在过滤...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>remain Time:</source>
        <translation>剩余时间：</translation>
    </message>
</context>
<context>
    <name>BoxLightWidget</name>
    <message>
        <source>Box Light</source>
        <translation>箱体照明</translation>
    </message>
</context>
<context>
    <name>BoxTemperatureWidget</name>
    <message>
        <source>Platform Preservation</source>
        <translation>平台保温</translation>
    </message>
    <message>
        <source>Platform insulation duration (min): duration of platform insulation after printing</source>
        <translation>平台保温时长（分钟）：打印结束后平台保温的时间</translation>
    </message>
</context>
<context>
    <name>BrightnessWidget</name>
    <message>
        <source>Brightness</source>
        <translation>亮度</translation>
    </message>
</context>
<context>
    <name>CheckUpdate</name>
    <message>
        <source>Unable to check the update, please check the network</source>
        <translation>无法检查更新，请检查网络</translation>
    </message>
    <message>
        <source>All packages are lastest versions!</source>
        <translation>所有软件包均为最新版本！</translation>
    </message>
    <message>
        <source>Download error</source>
        <translation>下载错误</translation>
    </message>
    <message>
        <source>Downing</source>
        <translation>正在下载</translation>
    </message>
    <message>
        <source>New version detected, do you want to upgrade?</source>
        <translation>检测到新版本，是否升级？</translation>
    </message>
    <message>
        <source>Updating, do not power off!</source>
        <translation>正在更新，请勿断电！</translation>
    </message>
    <message>
        <source>Update completed, the device will be restarts</source>
        <translation>更新完成，设备即将重启</translation>
    </message>
    <message>
        <source>update failed!, please try again!</source>
        <translation>更新失败，请重试！</translation>
    </message>
    <message>
        <source>Update failed!</source>
        <translation>更新失败！</translation>
    </message>
</context>
<context>
    <name>UpdateWidget</name>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>checking,please wait...</source>
        <translation>正在检查，请稍候...</translation>
    </message>
    <message>
        <source>Unable to check the update, please check the network</source>
        <translation>无法检查更新，请检查网络</translation>
    </message>
</context>
</TS>
